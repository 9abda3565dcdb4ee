/*
 * Checks the list reader, the file loader and the row colours on small made-up input, then the
 * real tables in DATA_DIR. Table values that can be calculated are compared with formulas, and
 * others with reference data or with the order and form their rows must keep. The loader tests
 * work in temporary folders, while the data tests take the bytes through ReadFile and parse them
 * with the settings of each module.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/temp_folder.h"
#include "viewer_calc.h"

namespace {

using namespace lists;

// A file that cannot be opened gives an empty string and no error, so callers have to check for
// that where it matters.
std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The whole text must be a number: "12k" stops before the k and is reported, though 12 was read.
// Text without a number leaves v at NAN, which also fails the comparisons made with it.
double Number(std::string_view s) {
  double v = NAN;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  EXPECT_TRUE(r.ec == std::errc() && r.ptr == s.data() + s.size()) << "not a number: " << s;
  return v;
}

// ---- reader ------------------------------------------------------------------------------------------------

TEST(ReadListRecords, LinesFieldsAndHeaders) {
  struct Case { std::string bytes; int header; int fields; std::vector<ListRecord> rows; };
  // Together the cases fix these rules: LF, CR LF and a lone CR each end a line; a final line end
  // adds no row; blank lines stay as rows of empty fields; missing fields are filled up and
  // surplus ones dropped, as the f in the second case. Header lines are taken off before rows are
  // counted.
  const Case cases[] = {
      {"1206\t\t3.2\n", 0, 6, {{"1206", "", "3.2", "", "", ""}}},
      {"a\tb\r\nc\rd\te\tf\n", 0, 2, {{"a", "b"}, {"c", ""}, {"d", "e"}}},
      {"a\n\n\t\t\nb", 0, 2, {{"a", ""}, {"", ""}, {"", ""}, {"b", ""}}},
      {"h1\nh2\n", 2, 12, {}},
      {"h1\nh2\n1\t2", 2, 2, {{"1", "2"}}},
      {"h1\r\n\r\n", 1, 1, {{""}}},
      {"", 1, 3, {}},
      {"x\n", 0, 3, {{"x", "", ""}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadListRecords(c.bytes, Encoding::Latin1, c.header, c.fields), c.rows) << c.bytes;
}

TEST(ReadListRecords, EncodingsGiveUtf8) {
  EXPECT_EQ(ReadListRecords("Transformator\xF6l\t\xD8", Encoding::Latin1, 0, 2),
            (std::vector<ListRecord>{{"Transformatoröl", "Ø"}}));
  EXPECT_EQ(ReadListRecords("Li⁺\tE₀", Encoding::Utf8, 0, 2), (std::vector<ListRecord>{{"Li⁺", "E₀"}}));
  // Bytes that are no UTF-8 become U+FFFD instead of reaching the list view.
  EXPECT_EQ(ReadListRecords("a\xFF\xC3\tb\xE2\x82", Encoding::Utf8, 0, 2),
            (std::vector<ListRecord>{{"a\uFFFD\uFFFD", "b\uFFFD\uFFFD"}}));
  // A surrogate written in UTF-8 form (ED A0 80) and an overlong slash (C0 AF) are both invalid,
  // and each of the five bytes gives its own U+FFFD.
  EXPECT_EQ(ReadListRecords("\xED\xA0\x80\xC0\xAF", Encoding::Utf8, 0, 1),
            (std::vector<ListRecord>{{"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"}}));
}

// ---- files -------------------------------------------------------------------------------------------------

TEST(LoadListFile, MissingFileOrFolder) {
  const tableprobe::TempFolder dir;
  EXPECT_EQ(LoadListFile(kFootprints, dir.path()).status, LoadStatus::NotFound);
  EXPECT_EQ(LoadListFile(kStrandTable, dir.path()).status, LoadStatus::NotFound);  // no Data folder
  mkdir(dir.data().c_str(), 0755);
  EXPECT_EQ(LoadListFile(kFootprints, dir.path()).status, LoadStatus::NotFound);
  // The wire table without its file is reported like the others; nothing is created.
  EXPECT_EQ(LoadListFile(kStrandTable, dir.path()).status, LoadStatus::NotFound);
  EXPECT_NE(access((dir.data() + "/AWG.csv").c_str(), F_OK), 0);
  // The path now exists, and on Linux a folder can even be opened for reading, so a successful
  // open alone would not prove that there is a table.
  mkdir((dir.data() + "/SMD-Size.csv").c_str(), 0755);  // a folder in place of the file
  EXPECT_EQ(LoadListFile(kFootprints, dir.path()).status, LoadStatus::NotFound);
}

// A file this process may read but not open for writing: a file of mode 0444, or for root, who may write
// that, a read-only sysfs file. Empty when there is none.
std::string ReadOnlyFile(const tableprobe::TempFolder& dir) {
  const std::string own = dir.path() + "/read-only";
  std::ofstream(own) << "x\n";
  chmod(own.c_str(), 0444);
  for (const std::string& f : {own, std::string("/sys/devices/system/cpu/online")}) {
    const int w = open(f.c_str(), O_RDWR);
    const int r = open(f.c_str(), O_RDONLY);
    if (w >= 0) close(w);
    if (r >= 0) close(r);
    // Both attempts count: a failed open for writing alone would also fit a file that does not
    // exist.
    if (w < 0 && r >= 0) return f;
  }
  return "";
}

TEST(LoadListFile, ReadOnlyInstallationReads) {
  const tableprobe::TempFolder dir;
  dir.WriteData("SMD-Size.csv", "header\n0603\t1608\n");
  const LoadResult a = LoadListFile(kFootprints, dir.path());
  ASSERT_EQ(a.status, LoadStatus::Ok);
  EXPECT_EQ(a.records, (std::vector<ListRecord>{{"0603", "1608", "", "", "", ""}}));
  const std::string readOnly = ReadOnlyFile(dir);
  // The checks above have already run; the skip drops only the part with the links.
  if (readOnly.empty()) GTEST_SKIP() << "no file here that cannot be opened for writing";
  for (const ListModule* m : {&kFootprints, &kStrandTable}) {
    const std::string file = dir.data() + "/" + m->dataFile;
    // symlink fails if the name is taken, so the file written above goes first. For the strand
    // table there is nothing to remove, and the failed unlink does no harm.
    unlink(file.c_str());
    ASSERT_EQ(symlink(readOnly.c_str(), file.c_str()), 0);
    const LoadResult r = LoadListFile(*m, dir.path());
    EXPECT_EQ(r.status, LoadStatus::Ok) << m->name;
    EXPECT_TRUE(r.records.empty()) << m->name;  // its one line is skipped as a header
  }
}

// ---- colours -----------------------------------------------------------------------------------------------

TEST(RowColours, RulesPerModule) {
  const CellColour none, grey{-1, 0xF0F0F0}, greyText{0x7F7F7F, -1};
  const CellColour ref{0xFFFFFF, 0x000055}, row{0xFFFFFF, 0x00007F}, light{-1, 0xEBEBEB};
  struct Case { const ListModule* m; ListRecord r; std::vector<CellColour> c; };
  // For footprints, an empty or absent first field swaps the colours of the first two cells. In
  // the other coloured tables the reference row needs an exact match: "wasserstoff", "Proton-Ion"
  // and "Vakuum (Hochvakuum)" get the colours of ordinary rows.
  const Case cases[] = {
      {&kFootprints, {"0603", "1608"}, {grey, greyText, none, none, none, none}},
      {&kFootprints, {"", "SOT-23"}, {greyText, grey, none, none, none, none}},
      {&kFootprints, {}, {greyText, grey, none, none, none, none}},
      {&kRedoxTable, {"Wasserstoff", "Proton", "0.00"}, {ref, light, light}},
      {&kRedoxTable, {"Wasserstoff", "Proton-Ion", "0.00"}, {row, none, none}},
      {&kRedoxTable, {"wasserstoff", "Proton"}, {row, none, none}},
      {&kDielectrics, {"Vakuum", "1", "1", "-"}, {ref, light, light, light}},
      {&kDielectrics, {"Vakuum (Hochvakuum)"}, {row, none, none, none}},
      {&kSeebeckTable, {"Platin", "0.00", "0.00"}, {ref, light, light}},
      {&kSeebeckTable, {"Kupfer"}, {row, none, none}},
      {&kStrandTable, {"10"}, std::vector<CellColour>(12)},
  };
  // One case has a record without fields, so r[0] may be printed only after the check for empty.
  for (const auto& c : cases) EXPECT_EQ(RowColours(*c.m, c.r), c.c) << c.m->name << " " << (c.r.empty() ? "" : c.r[0]);
}

// ---- the data files ----------------------------------------------------------------------------------------

std::vector<ListRecord> DataFile(const ListModule& m) {
  const std::string bytes = ReadFile(std::string(DATA_DIR) + "/" + m.dataFile);
  EXPECT_FALSE(bytes.empty()) << m.dataFile;
  // The reader fills each row up to the module's column count, so the tests can index any column
  // of the module without checking the size.
  return ReadListRecords(bytes, m.encoding, m.headerLines, static_cast<int>(m.columns.size()));
}

// The pointer leads into rows and is valid only as long as that vector lives unchanged. Of several
// rows with the key, the first is returned.
const ListRecord* FindRow(const std::vector<ListRecord>& rows, const std::string& key) {
  for (const auto& r : rows)
    if (r[0] == key) return &r;
  return nullptr;
}

TEST(DataFiles, ReferenceRowsAndChipSizes) {
  const auto redox = DataFile(kRedoxTable);
  const ListRecord* h = FindRow(redox, "Wasserstoff");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(*h, (ListRecord{"Wasserstoff", "Proton", "0.00"}));
  // Potentials may stay equal from one row to the next but must not fall.
  for (size_t i = 1; i < redox.size(); ++i) EXPECT_LE(Number(redox[i - 1][2]), Number(redox[i][2])) << redox[i][0];
  // The table is a temporary here, so the pointer is compared with nullptr and not kept.
  ASSERT_NE(FindRow(DataFile(kDielectrics), "Vakuum"), nullptr);
  const auto seebeck = DataFile(kSeebeckTable);
  ASSERT_NE(FindRow(seebeck, "Platin"), nullptr);
  EXPECT_EQ((*FindRow(seebeck, "Platin"))[1], "0.00");

  // Every EIA chip size from 01005 to 2512, its metric code made of its length and width in 0.1 mm.
  const auto sizes = DataFile(kFootprints);
  for (const char* code : {"01005", "0201", "0402", "0603", "0805", "1206", "1210", "1812", "2010", "2512"})
    EXPECT_NE(FindRow(sizes, code), nullptr) << code;
  for (const auto& r : sizes) {
    // Rows without a chip code, such as one for SOT-23, have no metric code to take apart.
    if (r[0].empty()) continue;
    ASSERT_EQ(r[1].size(), 4u) << r[0];
    // Digits beyond 0.1 mm are cut off, not rounded: 1.6 mm gives 16, and 1.25 mm gives 12. The
    // 1e-9 keeps a product that lands a hair under a whole number from being floored one too low.
    EXPECT_EQ(Number(r[1].substr(0, 2)), std::floor(Number(r[2]) * 10 + 1e-9)) << r[0];
    EXPECT_EQ(Number(r[1].substr(2, 2)), std::floor(Number(r[3]) * 10 + 1e-9)) << r[0];
    EXPECT_GT(Number(r[4]), 0) << r[0];
    EXPECT_GT(Number(r[5]), 0) << r[0];
  }
}

// E of a thermocouple type at t °C from the ITS-90 direct functions in reference/its90/coefficients.txt.
double Its90(char type, double t) {
  std::istringstream in(ReadFile(std::string(REFERENCE_DIR) + "/its90/coefficients.txt"));
  std::string line;
  // Stays NAN when no range of the type contains t, and a NAN result fails the comparisons of the
  // callers.
  double e = NAN;
  bool inBlock = false;
  double power = 1;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string w0, w1, w2, w3, w4;
    words >> w0 >> w1 >> w2 >> w3 >> w4;
    if (w0 == "direct" || w0 == "inverse" || w0 == "exponential") {
      inBlock = false;
      if (w1.size() != 1 || w1[0] != type) continue;
      // The isnan test lets the first matching range win. At a temperature where two ranges meet,
      // the second would otherwise start the sum again.
      if (w0 == "direct" && Number(w3) <= t && t <= Number(w4) && std::isnan(e)) {
        inBlock = true;
        e = 0;
        power = 1;
      } else if (w0 == "exponential") {
        // Adds a0 · exp(a1 · (t - a2)²) to the sum, so this line has to come after the polynomial
        // of its type; added to NAN it would have no effect.
        e += Number(w2) * std::exp(Number(w3) * std::pow(t - Number(w4), 2));
      }
    } else if (inBlock && !w0.empty()) {
      // Coefficients stand one to a line from power 0 upwards, so the sum grows as c0 + c1·t +
      // c2·t² while power is multiplied by t after each.
      e += Number(w0) * power;
      power *= t;
    } else {
      // A blank line ends the block, so later text is not taken for coefficients.
      inBlock = false;
    }
  }
  return e;
}

TEST(DataFiles, ThermoelectricSeriesAgreesWithIts90) {
  // Checks the helper itself on a known value before the table is measured against it.
  EXPECT_NEAR(Its90('K', 100), 4.096, 0.0005);
  const auto rows = DataFile(kSeebeckTable);
  struct Pair { char type; const char* positive; const char* negative; };
  for (const Pair p : {Pair{'J', "Eisen", "Konstantan"}, Pair{'T', "Kupfer", "Konstantan"},
                       Pair{'K', "Nickel-Chrom", "Nickel-Aluminium"}}) {
    const ListRecord* a = FindRow(rows, p.positive);
    const ListRecord* b = FindRow(rows, p.negative);
    ASSERT_TRUE(a && b) << p.type;
    const double e = Its90(p.type, 100);
    // Columns 1 and 2 hold the lower and upper value of a material, and the voltage of a pair is
    // the difference of the two materials. The least possible is lower minus upper, the greatest
    // upper minus lower: 1.8 to 1.9 against -3.5 to -3.2 allows 5.0 to 5.4.
    EXPECT_GE(e, Number((*a)[1]) - Number((*b)[2])) << p.type;
    EXPECT_LE(e, Number((*a)[2]) - Number((*b)[1])) << p.type;
  }
  for (const auto& r : rows) EXPECT_LE(Number(r[1]), Number(r[2])) << r[0];
}

// Returns, for each gauge system by name, its gauges with their diameters in inches, in file
// order.
std::map<std::string, std::vector<std::pair<std::string, double>>> GaugeTables() {
  std::map<std::string, std::vector<std::pair<std::string, double>>> t;
  const std::string text = ReadFile(std::string(DATA_DIR) + "/wire_gauges.tsv");
  for (const auto line : SplitLines(text)) {
    if (line.empty() || line[0] == '#') continue;
    // 200 fields hold the name and up to 99 pairs of gauge and diameter. Shorter lines are filled
    // up with empty fields, and the first empty gauge ends the loop below.
    const ListRecord r = ReadListRecords(line, Encoding::Utf8, 0, 200)[0];
    for (size_t i = 1; i + 1 < r.size() && !r[i].empty(); i += 2) t[r[0]].push_back({r[i], Number(r[i + 1])});
  }
  return t;
}

TEST(DataFiles, WireTableFollowsAwgFormulaAndGaugeTables) {
  const auto rows = DataFile(kStrandTable);
  ASSERT_EQ(rows.size(), 44u);
  const auto gauges = GaugeTables();
  ASSERT_EQ(gauges.size(), 3u);
  const double metric[] = {0.05, 0.08, 0.14, 0.25, 0.34, 0.5, 0.75, 1, 1.5, 2.5, 4, 6, 10, 16, 25, 35, 50, 70, 95, 120};
  // Diameter in inches. Gauge 36 gives 0.005, and 0000, counted as n = -3, gives 0.005 · 92 =
  // 0.46.
  auto diameter = [](double n) { return 0.005 * std::pow(92.0, (36 - n) / 39); };
  auto near = [](double a, double b, double rel) { return std::abs(a / b - 1) <= rel; };
  for (size_t i = 0; i < rows.size(); ++i) {
    const ListRecord& r = rows[i];
    // The 44 rows run from n = -3 to n = 40. Gauges up to 0 are written as 1 - n zeros, so row 0
    // is "0000" and row 3 is "0".
    const int n = static_cast<int>(i) - 3;
    EXPECT_EQ(r[0], n <= 0 ? std::string(static_cast<size_t>(1 - n), '0') : std::to_string(n));
    const double d = diameter(n), mm = d * 25.4, qmm = M_PI / 4 * mm * mm;
    // The tolerances here and below are half a unit of the fourth decimal in inches and of the
    // third in millimetres.
    EXPECT_NEAR(Number(r[3]), d, 0.00005) << r[0];
    EXPECT_NEAR(Number(r[4]), mm, 0.0005) << r[0];
    const bool kilo = !r[5].empty() && r[5].back() == 'k';
    // A trailing k means thousands and is cut off before parsing; kilo counts as 1 or 0 in the
    // subtraction. A cell "8.15k" reads as 8150, against about 8155 square mils calculated for AWG
    // 10.
    const double qmil = Number(std::string_view(r[5]).substr(0, r[5].size() - kilo)) * (kilo ? 1000 : 1);
    EXPECT_TRUE(near(qmil, M_PI / 4 * d * d * 1e6, 0.005)) << r[0];
    EXPECT_LE(r[5].size(), 5u) << r[0];
    EXPECT_TRUE(near(Number(r[6]), qmm, 0.001)) << r[0];
    EXPECT_TRUE(near(Number(r[7]), 1000 / 58.0 / qmm, 0.001)) << r[0];
    if (!r[8].empty()) {
      const double m = Number(r[8]);
      EXPECT_LE(std::max(m / qmm, qmm / m), 1.25) << r[0];
      // No other size may be nearer by ratio, which the logarithm measures alike in both
      // directions. For 5.26 mm², 6 is off by a factor of 1.14 and 4 by 1.32, so 6 is right. The
      // 1e-12 allows for rounding when the size meets itself.
      for (double other : metric) EXPECT_LE(std::abs(std::log(m / qmm)), std::abs(std::log(other / qmm)) + 1e-12) << r[0];
    }
    // Strand make-up "k×g" and "k×d": k strands of AWG g whose area is the gauge's within 12 %.
    if (!r[1].empty()) {
      const size_t x = r[1].find("×");
      ASSERT_NE(x, std::string::npos) << r[0];
      // The × takes two bytes in UTF-8, so the gauge starts at x + 2.
      const double k = Number(r[1].substr(0, x)), g = Number(r[1].substr(x + 2));
      // The factor π/4 cancels, so squared diameters are enough. For AWG 10, "7×18" gives 7 ·
      // 0.0403² = 0.01137 against 0.01038, which is 9.5 % more and passes.
      EXPECT_TRUE(near(k * std::pow(diameter(g), 2), d * d, 0.12)) << r[0];
      // The second form repeats the count and gives the strand diameter in millimetres with two
      // decimals, so "7×18" requires "7×1.02". to_chars writes a decimal point whatever the
      // locale.
      EXPECT_EQ(r[2], r[1].substr(0, x + 2) + [&] {
        char buf[16];
        const auto res = std::to_chars(buf, buf + sizeof buf, diameter(g) * 25.4, std::chars_format::fixed, 2);
        return std::string(buf, res.ptr);
      }()) << r[0];
    }
    // SWG, BWG and W&M: the gauge of nearest diameter, when within 6 %.
    const std::pair<int, const char*> columns[] = {{9, "SWG"}, {10, "BWG"}, {11, "W&M"}};
    for (const auto& [column, name] : columns) {
      const auto& table = gauges.at(name);
      const auto best = std::min_element(table.begin(), table.end(), [&](const auto& a, const auto& b) {
        return std::abs(std::log(a.second / d)) < std::abs(std::log(b.second / d));
      });
      // The cell must be empty when even the nearest gauge is more than 6 % away, so a gauge
      // filled in without a close match fails too.
      EXPECT_EQ(r[column], near(best->second, d, 0.06) ? best->first : "") << r[0] << " " << name;
    }
  }
  // Row 13 is AWG 10, since n is the row index minus 3.
  EXPECT_EQ(rows[13][9], "12");  // AWG 10 is 0.1019 in, SWG 12 0.104 in
}

}  // namespace
