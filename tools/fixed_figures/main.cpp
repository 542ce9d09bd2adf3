// Writes every registered fixed figure into the folder named on the command line.
#include <iostream>

#include "sketch.hpp"

namespace krq::fixed_figures {

std::vector<Entry>& registry() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace krq::fixed_figures

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: krq_fixed_figures FOLDER\n";
    return 1;
  }
  for (const auto& e : krq::fixed_figures::registry()) e.draw(argv[1]);
  return 0;
}
