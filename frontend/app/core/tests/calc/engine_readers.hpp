// Small readers of the five calculation input files, written after the engines' reader
// descriptions line by line: the order in which each engine takes its lines and tokens,
// the lists whose length a count gives, and the lines an engine reads whatever a count
// says. Each reader is stricter than its engine in two ways, so that a writer fault
// shows: a line must hold exactly the tokens the engine takes from it, and the file must
// end exactly where the engine stops reading. A fault throws ReadError.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace calc_readers {

struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The engines' line grammar: lines of at most 254 bytes before the line feed (a longer
// line arrives in pieces), "$" lines skipped, tokens separated by blanks.
class TokenFile {
 public:
  TokenFile(std::string name, const std::string& bytes);
  // The tokens of the next data line; exactly n of them are required (n < 0: any).
  std::vector<std::string> line(int n);
  long int1();      // a line of one integer token
  double real1();   // a line of one real token
  std::string raw_line();  // the next data line as it stands (name lines)
  void expect_end();  // no data line may remain
  int lines_read() const { return read_; }

 private:
  std::string name_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  int read_ = 0;
  [[noreturn]] void fail(const std::string& what) const;
};

long to_int(const std::string& token);      // the engines' integer conversion (strict here)
double to_real(const std::string& token);   // the engines' real conversion (strict here)

// What the readers keep, for the tests that look at values.
struct Layer {
  std::vector<double> values;  // in file order
};

struct DoatsuData {
  std::vector<double> head;           // items 1..40 in order
  std::vector<std::vector<double>> land, sea;  // 13 values per layer
  std::vector<double> tail;           // items 43..57 in order
};
DoatsuData read_doatsu(const std::string& bytes);

struct NeireData {
  std::vector<double> items;  // items 1..40, 44, 45 (42 values)
  std::vector<long> standard, added;
  std::vector<std::vector<double>> pipes;  // 6 per row
};
NeireData read_neire(const std::string& bytes);

struct HikaeData {
  std::vector<double> items;          // items 1..64 without the list entries (64 values)
  std::vector<long> tie_selection, wale_selection;
  std::vector<std::vector<double>> layers;  // 9 per layer
  double bottom = 0, friction1 = 0, friction2 = 0;
};
HikaeData read_hikae(const std::string& bytes);

struct Structure {
  std::vector<std::pair<double, double>> points;
  struct Block {
    std::string name;
    std::vector<double> values;  // 3 weights, label X, Y
    std::vector<long> outline;   // 1-based positions
  };
  std::vector<Block> blocks;
  struct Check {
    long point = 0;
    std::vector<std::string> blocks;  // expanded to every block when the count is 0
    std::vector<long> actions;
    double mu = 0;
  };
  std::vector<Check> checks;
};

struct GoganData {
  std::vector<std::vector<std::string>> head;  // lines 1..9
  struct Force {
    std::string name;
    std::vector<double> values;
  };
  std::vector<Force> forces[2];
  Structure structure;
  std::vector<std::vector<double>> layers;  // 8 per layer
  double bottom = 0;
};
GoganData read_gogan(const std::string& bytes);

struct ZephalData {
  long rounding = 0;
  Structure structure;
  std::vector<std::vector<std::string>> settings;  // the four lines after the structure
  std::vector<std::string> method_line;
  long pile_kind = 0, pile_count = 0, per_pile_soil = 0;
  struct Column {
    std::vector<std::vector<double>> layers;  // 9 per layer
    double bottom = 0;
  };
  std::vector<Column> columns;
  double alpha[2] = {0, 0};
  std::vector<std::vector<double>> piles;  // 16 per row
  std::vector<std::vector<double>> limit_state;  // 11 lines when present
  long push_weight = 0, pull_weight = 0;
  std::vector<long> bored;                 // tip method and skin-friction code
  std::vector<std::vector<double>> bearing;  // per pile
};
ZephalData read_zephal(const std::string& bytes);

}  // namespace calc_readers
