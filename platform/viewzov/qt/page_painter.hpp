// The one page painter of the viewer: the screen, the printer and the PDF file all draw a
// page through paint_page, in device units of px_per_mm.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include "krq/viewzov/layout.hpp"

namespace krq::viewzov {

inline const char* const page_font_family = "IPAGothic";

// Paints page `index` of the document with the page's top-left corner at the painter's
// origin.
void paint_page(QPainter& painter, const Document& doc, int index, double px_per_mm);

// The page as a picture (white paper).
QImage render_page(const Document& doc, int index, double px_per_mm);

// Writes every page into a PDF file, whole or not at all. False when the file cannot be
// created or wholly written, or when its name is a symbolic link.
bool write_pdf(const Document& doc, const QString& path);

}  // namespace krq::viewzov
