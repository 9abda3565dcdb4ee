/*
 * Holds the parameters of the table programs and turns a data file into records and cell colours,
 * without touching the GUI. LoadListFile reads the whole file, and ReadListRecords splits it into
 * lines and tab-separated fields and converts each field to UTF-8. RowColours then works on one
 * finished record at a time. The functions keep no state between calls, and the module constants
 * are their only shared data.
 */
#include "viewer_calc.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace lists {

namespace {

constexpr double R = 1.0, C = 0.5;

}  // namespace

// The initialisers are positional, so their order must follow the members of ListModule. Equal
// minimum and maximum widths (640) fix the window's width, and the bottom margin of 40 is the
// window height 300 less the list height 260.
const ListModule kFootprints{
    "footprints", "SMD size list", 640, 300, 640, 200, 640, "SMD sizes for R, C, some Diodes & LEDs ...",
    1, 5, 35, 630, 260, "SMD-Size.csv", Encoding::Latin1, 1,
    {{"Code [inch]", 120, R}, {"Code [mm]", 120, R}, {"len [mm]", 85, R}, {"width [mm]", 85, R},
     {"Pwr. nom. [W]", 100, R}, {"Volt max. [V]", 95, R}},
    ColourRule::InchCode, nullptr, nullptr, false, 40};

// The width may vary from 400 to 520, so the list follows it; its 510 at the start is the window
// width less the 10 that HandleEvent subtracts.
const ListModule kRedoxTable{
    "redoxtable", "Electrochemical potential", 520, 300, 400, 200, 520, "Electrochemical potentials in [V] ...",
    1, 5, 35, 510, 260, "Electrochemical_voltage_series.csv", Encoding::Utf8, 0,
    {{"Name", 200, R}, {"Nox", 215, R}, {"E0 [V]", 60, R}},
    ColourRule::Reference, "Wasserstoff", "Proton", true, 40};

const ListModule kDielectrics{
    "dielectrics", "Permittivity", 600, 300, 600, 200, 600,
    "Rel. permittivity \u025B\U0001D45F (dielectric constant) ...",
    1, 5, 35, 590, 260, "Permittivity.csv", Encoding::Latin1, 0,
    {{"Material", 270, R}, {"\u025B\U0001D45F\n[50Hz]", 110, C}, {"\u025B\U0001D45F\n[1MHz]", 110, C},
     {"E\n[kV/mm]", 75, C}},
    ColourRule::Reference, "Vakuum", nullptr, false, 40};

const ListModule kSeebeckTable{
    "seebecktable", "Thermoelectric potential", 400, 300, 400, 200, 400,
    "Thermoelectrical potentials in k [mV/100K] ...",
    1, 5, 35, 390, 260, "Thermoelectric_voltage_series.csv", Encoding::Latin1, 0,
    {{"Metal", 150, R}, {"from [mV]", 110, R}, {"to [mV]", 105, R}},
    ColourRule::Reference, "Platin", nullptr, false, 40};

// Without a caption the list takes control number 0 and starts at y 5, which leaves a bottom
// margin of 300 - 290 = 10.
const ListModule kStrandTable{
    "strandtable", "Table AWG", 720, 300, 720, 300, 720, nullptr,
    0, 5, 5, 710, 290, "AWG.csv", Encoding::Latin1, 2,
    {{"AWG", 70, R}, {"Aufbau\nn \u2219 AWG", 65, R}, {"Aufbau\nn \u2219 mm", 80, R}, {"\u00D8\n[inch]", 60, R},
     {"\u00D8\n[mm]", 55, R}, {"A\n[qmil]", 50, R}, {"A\n[qmm]", 55, R}, {"R\n[\u03A9/km]", 60, R},
     {"Metr.\n\u00C4quiv.", 60, C}, {"SWG", 44, C}, {"BWG", 44, C}, {"W&M", 44, C}},
    ColourRule::None, nullptr, nullptr, false, 10};

// The results are views into text, so its buffer must outlive them. "a\r\n\nb" gives "a", "" and
// "b".
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      lines.push_back(text.substr(start, i - start));
      // CR LF is stepped over as one line end; taken singly, it would add an empty line after each
      // real one.
      i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Latin-1 byte values equal their code points, so bytes from 0x80 up need exactly two UTF-8 bytes:
// 0xD7 becomes 0xC3 0x97.
std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out.push_back(ch);
    } else {
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}

std::string ValidUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out.push_back(s[i++]);
      continue;
    }
    // The lead byte sets the sequence length. Continuation bytes, C0, C1 and anything above F4
    // cannot start a sequence and give 0.
    const size_t need = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    bool ok = need != 0 && i + need <= s.size();
    uint32_t v = b & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
    for (size_t k = 1; ok && k < need; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      ok = (c & 0xC0) == 0x80;
      v = (v << 6) | (c & 0x3F);
    }
    // Well-formed bits are not enough: overlong forms, surrogates and values above 10FFFF are
    // refused too. E0 80 80 decodes to 0, below the 0x800 that three bytes require.
    if (ok) ok = v >= (need == 2 ? 0x80u : need == 3 ? 0x800u : 0x10000u) && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF);
    if (ok) {
      out.append(s.substr(i, need));
      i += need;
    } else {
      out.append("\uFFFD");
      // Moves on by one byte only, so good text after a broken lead survives: C3 41 gives U+FFFD
      // and then "A".
      ++i;
    }
  }
  return out;
}

std::vector<ListRecord> ReadListRecords(std::string_view bytes, Encoding encoding, int headerLines, int fields) {
  const std::vector<std::string_view> lines = SplitLines(bytes);
  std::vector<ListRecord> records;
  if (fields <= 0) return records;
  if (headerLines < 0) headerLines = 0;
  if (lines.size() > static_cast<size_t>(headerLines)) records.reserve(lines.size() - headerLines);
  for (size_t n = static_cast<size_t>(headerLines); n < lines.size(); ++n) {
    const std::string_view line = lines[n];
    // All fields start out empty, so a short or empty line still gives a full-length record.
    ListRecord r(static_cast<size_t>(fields));
    size_t start = 0;
    // start may equal the line length: after a trailing tab the last field is an empty view, not
    // an out-of-range one.
    for (int k = 0; k < fields && start <= line.size(); ++k) {
      const size_t tab = line.find('\t', start);
      const std::string_view field = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
      r[k] = encoding == Encoding::Latin1 ? Latin1ToUtf8(field) : ValidUtf8(field);
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    records.push_back(std::move(r));
  }
  return records;
}

LoadResult LoadListFile(const ListModule& m, const std::string& folder) {
  LoadResult result;
  const std::string dataDir = folder + "/Data";
  // Opening a folder read-only succeeds on Linux; it is the read that fails, so both steps are
  // checked.
  const int fd = ::open((dataDir + "/" + m.dataFile).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return result;
  std::string bytes;
  char buf[65536];
  bool failed = false;
  while (true) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      failed = true;
      break;
    }
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  if (failed) return result;  // a folder or an unreadable file
  // Set only after the whole file was read, so a read error never passes on partial records. An
  // empty file is Ok with no records.
  result.status = LoadStatus::Ok;
  result.records = ReadListRecords(bytes, m.encoding, m.headerLines, static_cast<int>(m.columns.size()));
  return result;
}

// Returns one entry per column, even where the record has fewer fields.
std::vector<CellColour> RowColours(const ListModule& m, const ListRecord& record) {
  std::vector<CellColour> c(m.columns.size());
  if (c.empty()) return c;
  auto field = [&](size_t k) -> std::string_view { return k < record.size() ? record[k] : std::string_view(); };
  switch (m.colours) {
    case ColourRule::None: break;
    case ColourRule::InchCode:
      if (c.size() < 2) break;
      if (field(0).empty()) {
        c[1].back = 0xF0F0F0;
        c[0].front = 0x7F7F7F;
      } else {
        c[0].back = 0xF0F0F0;
        c[1].front = 0x7F7F7F;
      }
      break;
    case ColourRule::Reference: {
      // referenceField1 must not be null under this rule, whereas a null referenceField2 makes the
      // first field decide alone.
      const bool reference = field(0) == m.referenceField1 && (!m.referenceField2 || field(1) == m.referenceField2);
      c[0].front = 0xFFFFFF;
      c[0].back = reference ? 0x000055 : 0x00007F;
      if (reference)
        for (size_t k = 1; k < c.size(); ++k) c[k].back = 0xEBEBEB;
      break;
    }
  }
  return c;
}

}  // namespace lists
