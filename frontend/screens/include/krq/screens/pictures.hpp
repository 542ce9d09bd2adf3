// The explanatory pictures of the screens, drawn by the program itself.
#pragma once

#include <QPixmap>

namespace krq::win {

// The cross-section with the heights ａ to ｇ of 条件その１.
QPixmap section_heights_picture(QSize size);
// The pictures of 地震時条件２: 0 Ｒ．Ｗ．Ｌ．位置, 1 Ｌ．Ｗ．Ｌ．位置, 2 土圧強度式,
// 3 unused.
QPixmap seismic_handling_picture(int index, QSize size);

}  // namespace krq::win
