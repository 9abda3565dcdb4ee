// The core, former and wire tables as shipped: every row against its formula or the rows it must agree with.
#include <glib.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "coilwind_calc.h"
#include "coilwind_tables.h"

namespace {

using namespace coilwind;

std::vector<ListRecord> Table(const char* file, int fields) {
  const std::string path = std::string(DATA_DIR) + "/" + (file + 7);  // without "./Data/"
  gchar* c = nullptr;
  gsize n = 0;
  EXPECT_TRUE(g_file_get_contents(path.c_str(), &c, &n, nullptr)) << path;
  const std::string bytes = c ? std::string(c, n) : std::string();
  g_free(c);
  EXPECT_NE(bytes.find('\t'), std::string::npos) << path;
  return ReadTable(bytes, fields);
}

double Number(const std::string& s) {
  double v = NAN;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  EXPECT_TRUE(r.ec == std::errc() && r.ptr == s.data() + s.size()) << "not a number: " << s;
  return v;
}

double OhmPerMetre(double d) { return 1.0 / 58 / (kPi / 4 * d * d); }

TEST(WireTable, ResistanceOfAnnealedCopperAndEnamelGrades) {
  const std::vector<ListRecord> rows = Table(kWireFile, kWireFields);
  ASSERT_GE(rows.size(), 30u);
  double last = 0;
  for (const ListRecord& r : rows) {
    const double d = Number(r[0]);
    EXPECT_GT(d, last) << r[0];
    last = d;
    // Conductor tolerance: 0.002 mm below 0.063 mm, else 0.003 mm or 1 %, the larger.
    const double tol = d < 0.063 ? 0.002 : std::max(0.003, std::round(d * 10) / 1000);
    EXPECT_NEAR(Number(r[4]), OhmPerMetre(d), 5e-5) << r[0];
    EXPECT_NEAR(Number(r[3]), OhmPerMetre(d + tol), 5e-5) << r[0];
    EXPECT_NEAR(Number(r[5]), OhmPerMetre(d - tol), 5e-5) << r[0];
    // Maximum overall diameters of grade 1 and grade 2 enamel.
    EXPECT_NEAR(Number(r[1]), d + 0.066 * std::pow(d, 0.6), 5e-4) << r[0];
    EXPECT_NEAR(Number(r[2]), d + 0.099 * std::pow(d, 0.6), 5e-4) << r[0];
    EXPECT_LT(Number(r[1]), Number(r[2])) << r[0];
  }
}

TEST(CoreTable, GapsTolerancesAndAlValuesAgree) {
  const std::vector<ListRecord> rows = Table(kCoreFile, kCoreFields);
  ASSERT_GE(rows.size(), 50u);
  const std::set<int> preferred = {25, 40, 63, 100, 160, 250, 315, 400, 630, 1000};
  std::map<std::string, double> ungapped;  // AL of the closed set of the gapped grade
  std::map<std::string, double> area;      // Ae implied by the first gapped row
  for (const ListRecord& r : rows) {
    ASSERT_FALSE(r[0].empty());
    EXPECT_FALSE(r[8].empty());
    const double al = Number(r[1]);
    const double gap = Number(r[5]);
    if (gap == 0) {
      EXPECT_EQ(r[3], "30");
      EXPECT_EQ(r[4], "20");
      if (r[2] == "MZ20") ungapped[r[0]] = al;
      continue;
    }
    ASSERT_TRUE(ungapped.count(r[0])) << r[0] << ": gapped rows follow the closed set";
    EXPECT_TRUE(preferred.count(static_cast<int>(al))) << r[0] << " " << r[1];
    const char* tol = al <= 250 ? "3" : al <= 630 ? "5" : "10";
    EXPECT_EQ(r[3], tol);
    EXPECT_EQ(r[4], tol);
    // gap = mu0 Ae (1/AL - 1/AL0): every gapped row of one core implies the same Ae.
    const double ae = gap / (4e-7 * kPi * 1e3 * (1 / al - 1 / ungapped[r[0]]));
    if (!area.count(r[0])) area[r[0]] = ae;
    EXPECT_NEAR(ae, area[r[0]], area[r[0]] * 0.02 + 0.005 / (4e-7 * kPi * 1e3 * (1 / al))) << r[0] << " " << r[1];
  }
  EXPECT_GE(ungapped.size(), 20u);
}

TEST(FormerTable, FormersFitTheCores) {
  std::set<std::string> cores;
  for (const ListRecord& r : Table(kCoreFile, kCoreFields)) cores.insert(r[0]);
  std::map<std::string, double> single;
  std::map<char, double> lastOfFamily;
  for (const ListRecord& r : Table(kFormerFile, kFormerFields)) {
    EXPECT_TRUE(cores.count(r[0])) << r[0] << " has no core";
    const double a = Number(r[1]);
    EXPECT_GT(a, 0);
    if (r[2] == "1") {
      // Within a family (RM, P, E, ETD) the winding area grows with the core.
      const char family = r[0].rfind("ETD", 0) == 0 ? 'T' : r[0][0];
      EXPECT_GT(a, lastOfFamily[family]) << r[0];
      lastOfFamily[family] = a;
      single[r[0]] = a;
    } else {
      EXPECT_EQ(r[2], "2");
      ASSERT_TRUE(single.count(r[0]));
      EXPECT_NEAR(a, single[r[0]] * 0.85, 0.051) << r[0];
    }
  }
}

}  // namespace
