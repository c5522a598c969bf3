// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the code page tables in data/codepages/ from ICU's Windows converters
// plus the listed divergences in tools/codepages/divergences/.
//
// Usage: make_codepage_data <divergences dir> <output dir>
//
// Only ICU's clean mappings are read: every byte sequence and every BMP unit is
// converted on its own with fallbacks on and the stop callbacks, and anything
// that does not convert without an error is left out (it then takes the code
// page's default character). ICU is a tool of this generator only.
#include <unicode/ucnv.h>
#include <unicode/uversion.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The ICU release the tables were checked against; another one may map differently.
constexpr const char* kPinnedIcuVersion = "72.1";

struct CodePageSource {
  unsigned code_page;
  const char* icu_name;      // name given to ucnv_open
  const char* canonical;     // name ICU must report for it (aliases can open another table)
  unsigned default_char;     // byte the code page writes for what it lacks
  char16_t default_unicode;  // unit an unassigned byte sequence reads as
  bool double_byte;
};

// 932 is left out: ICU's "windows-932" opens an IBM table that differs from
// Windows in thousands of entries (user-defined area, control bytes).
constexpr std::array kSources = {
    CodePageSource{936, "windows-936-2000", "windows-936-2000", 0x3F, u'\u003F', true},
    CodePageSource{950, "windows-950-2000", "windows-950-2000", 0x3F, u'\u003F', true},
    CodePageSource{1252, "windows-1252", "ibm-5348_P100-1997", 0x3F, u'\u003F', false},
    CodePageSource{949, "windows-949-2000", "windows-949-2000", 0x3F, u'\u003F', true},
    CodePageSource{1250, "windows-1250", "ibm-5346_P100-1998", 0x3F, u'\u003F', false},
    CodePageSource{1251, "windows-1251", "ibm-5347_P100-1998", 0x3F, u'\u003F', false},
};

struct Divergence {
  bool encode;    // unit to bytes, else bytes to unit
  unsigned from;  // the unit, or the byte sequence as a number
  int to;         // bytes or unit, or -1 for the default character
  std::string reason;
};

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "make_codepage_data: " << message << "\n";
  std::exit(1);
}

std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

std::string BytesHex(unsigned bytes) { return bytes > 0xFF ? Hex(bytes, 4) : Hex(bytes, 2); }

// Lines: "encode U+XXXX -> BYTES|default : reason" or "decode BYTES -> U+XXXX|default : reason".
std::vector<Divergence> ReadDivergences(const std::string& path) {
  std::vector<Divergence> result;
  std::ifstream in(path);
  if (!in) return result;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string direction, from, arrow, to, colon;
    fields >> direction >> from >> arrow >> to >> colon;
    if (arrow != "->" || colon != ":" || (direction != "encode" && direction != "decode")) {
      Fail("bad line in " + path + ": " + line);
    }
    Divergence d;
    d.encode = direction == "encode";
    auto number = [&](const std::string& text) {
      std::string digits = text.rfind("U+", 0) == 0 ? text.substr(2) : text;
      return static_cast<unsigned>(std::stoul(digits, nullptr, 16));
    };
    d.from = number(from);
    d.to = to == "default" ? -1 : static_cast<int>(number(to));
    std::getline(fields, d.reason);
    d.reason.erase(0, d.reason.find_first_not_of(' '));
    result.push_back(d);
  }
  return result;
}

// The unit that the bytes read as, or -1 when ICU has no clean mapping for them.
int Decode(UConverter* cnv, const unsigned char* bytes, int length) {
  ucnv_resetToUnicode(cnv);
  UChar out[4];
  UChar* target = out;
  const char* source = reinterpret_cast<const char*>(bytes);
  UErrorCode status = U_ZERO_ERROR;
  ucnv_toUnicode(cnv, &target, out + 4, &source, source + length, nullptr, true, &status);
  if (U_FAILURE(status) || target != out + 1 ||
      source != reinterpret_cast<const char*>(bytes) + length) {
    return -1;
  }
  return out[0];
}

// The bytes (one or two, as a number) the unit writes as, or -1 without a clean mapping.
int Encode(UConverter* cnv, char16_t unit) {
  ucnv_resetFromUnicode(cnv);
  char out[8];
  char* target = out;
  const UChar in[1] = {unit};
  const UChar* source = in;
  UErrorCode status = U_ZERO_ERROR;
  ucnv_fromUnicode(cnv, &target, out + 8, &source, in + 1, nullptr, true, &status);
  const auto written = target - out;
  if (U_FAILURE(status) || written < 1 || written > 2) return -1;
  unsigned value = 0;
  for (char* p = out; p != target; ++p) value = value << 8 | static_cast<unsigned char>(*p);
  return static_cast<int>(value);
}

void Generate(const CodePageSource& src, const std::string& divergence_dir,
              const std::string& out_dir) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open(src.icu_name, &status);
  if (U_FAILURE(status)) Fail(std::string("cannot open ") + src.icu_name);
  const char* canonical = ucnv_getName(cnv, &status);
  if (U_FAILURE(status) || std::string(canonical) != src.canonical) {
    Fail(std::string(src.icu_name) + " opens " + canonical + ", not " + src.canonical);
  }
  ucnv_setFallback(cnv, true);
  ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);

  std::map<unsigned, int> decode;  // byte sequence -> unit
  std::array<bool, 256> lead{};
  for (unsigned b = 0; b < 256; ++b) {
    const unsigned char one[1] = {static_cast<unsigned char>(b)};
    const int single = Decode(cnv, one, 1);
    if (single >= 0) {
      decode[b] = single;
      continue;
    }
    if (!src.double_byte) continue;
    for (unsigned t = 0; t < 256; ++t) {
      const unsigned char two[2] = {static_cast<unsigned char>(b), static_cast<unsigned char>(t)};
      const int unit = Decode(cnv, two, 2);
      if (unit < 0) continue;
      lead[b] = true;
      decode[b << 8 | t] = unit;
    }
  }
  std::map<unsigned, int> encode;  // unit -> byte sequence
  for (unsigned u = 0; u < 0x10000; ++u) {
    const int bytes = Encode(cnv, static_cast<char16_t>(u));
    if (bytes >= 0) encode[u] = bytes;
  }
  ucnv_close(cnv);

  const std::string divergence_path =
      divergence_dir + "/cp" + std::to_string(src.code_page) + ".txt";
  const std::vector<Divergence> divergences = ReadDivergences(divergence_path);
  for (const Divergence& d : divergences) {
    auto& table = d.encode ? encode : decode;
    if (d.to < 0) {
      table.erase(d.from);
    } else {
      table[d.from] = d.to;
    }
  }

  const std::string out_path = out_dir + "/cp" + std::to_string(src.code_page) + ".txt";
  std::ofstream out(out_path);
  out << "# generated by tools/codepages/make_codepage_data, do not edit\n"
      << "# Regenerate: cmake --build <build dir> --target regen-codepages\n"
      << "# Source: ICU " << U_ICU_VERSION << " converter \"" << src.icu_name << "\" (opens "
      << src.canonical << "), fallbacks on, clean mappings only,\n"
      << "# each byte sequence and each BMP unit converted on its own.\n"
      << "# default_char and default_unicode are Windows' own for this code page (checked\n"
      << "# against Windows under Wine by tests/nls, as is every entry below).\n";
  if (divergences.empty()) {
    out << "# Divergences from the source: none\n";
  } else {
    out << "# Divergences from the source (tools/codepages/divergences/cp" << src.code_page
        << ".txt): " << divergences.size() << "\n";
  }
  for (const Divergence& d : divergences) {
    out << "#   " << (d.encode ? "encode U+" + Hex(d.from, 4) : "decode " + BytesHex(d.from))
        << " -> "
        << (d.to < 0 ? std::string("default")
                     : (d.encode ? BytesHex(static_cast<unsigned>(d.to))
                                 : "U+" + Hex(static_cast<unsigned>(d.to), 4)))
        << ": " << d.reason << "\n";
  }
  out << "code_page " << src.code_page << "\n"
      << "default_char " << BytesHex(src.default_char) << "\n"
      << "default_unicode " << Hex(src.default_unicode, 4) << "\n";
  out << "lead_bytes";
  for (unsigned b = 0; b < 256; ++b) {
    if (lead[b]) out << ' ' << Hex(b, 2);
  }
  out << "\n# decode: bytes unit (sequences not listed read as default_unicode)\n";
  for (const auto& [bytes, unit] : decode) {
    out << "d " << BytesHex(bytes) << ' ' << Hex(static_cast<unsigned>(unit), 4) << "\n";
  }
  out << "# encode: unit bytes (units not listed write default_char)\n";
  for (const auto& [unit, bytes] : encode) {
    out << "e " << Hex(unit, 4) << ' ' << BytesHex(static_cast<unsigned>(bytes)) << "\n";
  }
  if (!out) Fail("cannot write " + out_path);
  std::cout << out_path << ": " << decode.size() << " decodings, " << encode.size()
            << " encodings, " << divergences.size() << " divergences\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) Fail("usage: make_codepage_data <divergences dir> <output dir>");
  if (std::string(U_ICU_VERSION) != kPinnedIcuVersion) {
    Fail(std::string("built against ICU ") + U_ICU_VERSION + ", tables are pinned to " +
         kPinnedIcuVersion);
  }
  UVersionInfo runtime;
  u_getVersion(runtime);
  char runtime_text[U_MAX_VERSION_STRING_LENGTH];
  u_versionToString(runtime, runtime_text);
  if (std::string(runtime_text) != kPinnedIcuVersion) {
    Fail(std::string("running with ICU ") + runtime_text + ", tables are pinned to " +
         kPinnedIcuVersion);
  }
  for (const CodePageSource& src : kSources) Generate(src, argv[1], argv[2]);
  return 0;
}
