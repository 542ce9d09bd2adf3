// kq2tool: project files on the command line.
//   kq2tool summary FILE         prints the layout and the main contents of a project
//   kq2tool roundtrip IN OUT     reads a project of an SI layout and writes it again
//   kq2tool convert IN OUT       reads a project of any layout, converts the first
//                                edition's units to SI and writes the newest layout
//   kq2tool template OUT         writes the template project (the initial values)
// Paths are taken as given and opened directly; nothing passes through a shell. Output
// files are written beside the target and renamed over it.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "krq/core/project_data.hpp"
#include "krq/core/project_file.hpp"

namespace {

using namespace krq::core;

int usage() {
  std::fputs(
      "usage: kq2tool summary FILE\n"
      "       kq2tool roundtrip IN OUT\n"
      "       kq2tool convert IN OUT\n"
      "       kq2tool template OUT\n",
      stderr);
  return 2;
}

// The tool has no catalogues loaded: every catalogue slot counts, so that a stored
// selection of entries 1..100 passes through unchanged.
ProjectData tool_start() {
  ProjectData d;
  d.catalogue.tieCount.fill(kCatalogueSlots - 1);
  d.catalogue.waleCount = kCatalogueSlots - 1;
  return d;
}

const char* layout_name(int state) {
  switch (state) {
    case kLayout5: return "<5>";
    case kLayout4: return "<4>";
    case kLayout201: return "<2.01>";
    case kLayout101: return "<1.01>";
    case kLayout200: return "<2.00>";
    default: return "no tag (first edition)";
  }
}

bool read(const std::string& path, ProjectReadResult& out) {
  out = OpenFile(path, tool_start());
  if (!out.ok) std::fprintf(stderr, "kq2tool: %s\n", out.message.c_str());
  for (const std::string& line : out.danglingReferences)
    std::fprintf(stderr, "kq2tool: %s\n", line.c_str());
  return out.ok;
}

bool write(ProjectData& data, const std::string& path) {
  const ProjectWriteResult w = SaveFile(data, path);
  if (!w.ok) std::fprintf(stderr, "kq2tool: %s\n", w.message.c_str());
  return w.ok;
}

int summary(const std::string& path) {
  ProjectReadResult r;
  if (!read(path, r)) return 1;
  const ProjectData& d = r.data;
  std::printf("file: %s\n", path.c_str());
  std::printf("layout: %s%s%s\n", layout_name(r.layoutState),
              NeedsConversionToSI(r.layoutState) ? " (first edition's units)" : "",
              r.upgraded ? " (missing records filled with defaults)" : "");
  std::printf("job name: %s\n", d.basic.jobName.c_str());
  std::printf("design standard: %d, cases: %d, joint design method: %d, rounding rule: %d\n",
              d.basic.designStandard, d.basic.caseSelection, d.basic.jointDesignMethod,
              d.basic.roundingRule);
  std::printf("other external forces: %d normal, %d seismic\n", d.forces.forceCount[0],
              d.forces.forceCount[1]);
  std::printf("sheet pile: method %d, kind %d, %d standard and %d added sections, %d pipe rows\n",
              d.sheetPile.method, d.sheetPile.kind, d.sheetPile.standardCount,
              d.sheetPile.addedCount, d.sheetPile.pipeCount);
  std::printf("tie member: kind %d\n", d.tie.kind);
  std::printf("piles: method %d, kind %d, %d steel-pipe, %d H-section, %d arbitrary rows\n",
              d.piles.method, d.piles.kind, d.piles.pipeCount, d.piles.hPileCount,
              d.piles.anyPileCount);
  std::printf("soil layers: %d land side, %d sea side, per-pile soil %s\n",
              d.soil.soil1.layerCount, d.soil.soil2.layerCount,
              d.soil.perPileSoilUsed ? "used" : "not used");
  std::printf("superstructure: %d points, %d segments, %d blocks, %d check points\n",
              live_points(d.structure), live_segments(d.structure), live_blocks(d.structure),
              live_checks(d.structure));
  return 0;
}

int roundtrip(const std::string& in, const std::string& out) {
  ProjectReadResult r;
  if (!read(in, r)) return 1;
  if (NeedsConversionToSI(r.layoutState)) {
    // Writing these values under the newest tag would make them read as SI later.
    std::fprintf(stderr,
                 "kq2tool: %s holds the first edition's units; use \"kq2tool convert\"\n",
                 in.c_str());
    return 1;
  }
  return write(r.data, out) ? 0 : 1;
}

int convert(const std::string& in, const std::string& out) {
  ProjectReadResult r;
  if (!read(in, r)) return 1;
  if (NeedsConversionToSI(r.layoutState)) ConvertToSI(r.data);
  return write(r.data, out) ? 0 : 1;
}

int make_template(const std::string& out) {
  ProjectData d;
  return write(d, out) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "summary") return summary(args[1]);
  if (args.size() == 3 && args[0] == "roundtrip") return roundtrip(args[1], args[2]);
  if (args.size() == 3 && args[0] == "convert") return convert(args[1], args[2]);
  if (args.size() == 2 && args[0] == "template") return make_template(args[1]);
  return usage();
}
