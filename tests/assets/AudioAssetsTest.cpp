// The generated sounds and fonts: every file the game plays or lays text with is there and well formed.
// The MP3 check walks the frame headers itself, so it holds whatever the engine's decoder accepts.
#include <gtest/gtest.h>

#include "engine/label/FontRasterizer.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kNoteCount = 88;  // one sample per piano key, "notes/0.mp3" .. "notes/87.mp3"

// The environment variable wins over the directory fixed at build time; an empty value counts as
// unset.
fs::path assetsDir() {
  const char* env = std::getenv("OMBRELUNE_ASSETS");
  return env && *env ? fs::path(env) : fs::path(OMBRELUNE_ASSETS_DIR);
}

// A file that cannot be opened gives an empty vector, which parseMp3 reports as "no frames" and
// loadFont as an invalid font.
std::vector<uint8_t> readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// valid turns true only after the whole stream has been walked. On failure error tells what went
// wrong, frames holds the count reached before it, and seconds stays 0.
struct Mp3Info {
  bool valid = false;
  std::string error;
  int frames = 0;
  int sampleRate = 0;
  double seconds = 0.0;
};

// Walks an MPEG audio layer III stream frame by frame: an optional ID3v2 tag in front, frames that
// follow each other without a gap up to the end, an optional 128-byte ID3v1 tag behind.
Mp3Info parseMp3(const std::vector<uint8_t>& d) {
  // Bitrates in kbit/s by the header's four-bit index. Indexes 0 and 15 are refused before the
  // lookup, so the entries 0 and -1 are not used. The second table serves both MPEG-2 and
  // MPEG-2.5.
  static const int kBitrateV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1};
  static const int kBitrateV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1};
  static const int kRateV1[3] = {44100, 48000, 32000};
  Mp3Info info;
  size_t pos = 0;
  size_t end = d.size();
  if (end >= 10 && d[0] == 'I' && d[1] == 'D' && d[2] == '3') {
    // The tag stores its size in four bytes of seven bits each, without its own ten-byte header;
    // flag 0x10 announces a ten-byte footer. A last size byte of 5 puts the first frame at 10 + 5
    // = 15. A size beyond the end of the data leaves no frames, which is reported below.
    size_t size = (size_t(d[6] & 0x7F) << 21) | (size_t(d[7] & 0x7F) << 14) | (size_t(d[8] & 0x7F) << 7) | (d[9] & 0x7F);
    pos = 10 + size + ((d[5] & 0x10) ? 10 : 0);
  }
  if (end >= 128 && d[end - 128] == 'T' && d[end - 127] == 'A' && d[end - 126] == 'G') end -= 128;
  double samples = 0.0;
  while (pos < end) {
    // The length test comes first because the header reads below need four bytes. The sync mark is
    // eleven set bits: all of the first byte and the top three of the second.
    if (end - pos < 4 || d[pos] != 0xFF || (d[pos + 1] & 0xE0) != 0xE0) {
      info.error = "no frame header at byte " + std::to_string(pos);
      return info;
    }
    int version = (d[pos + 1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    int layer = (d[pos + 1] >> 1) & 3;    // 1: layer III
    int bitrateIndex = d[pos + 2] >> 4;
    int rateIndex = (d[pos + 2] >> 2) & 3;
    int padding = (d[pos + 2] >> 1) & 1;
    // This has to precede the lookups: rate index 3 would read past kRateV1, and a bitrate of 0
    // could give a frame length of 0, so the walk would not advance.
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
      info.error = "bad frame header at byte " + std::to_string(pos);
      return info;
    }
    bool v1 = version == 3;
    // MPEG-2 runs at half the MPEG-1 rates and MPEG-2.5 at a quarter: 44100 becomes 22050 or
    // 11025.
    int rate = kRateV1[rateIndex] / (v1 ? 1 : version == 2 ? 2 : 4);
    int kbps = (v1 ? kBitrateV1 : kBitrateV2)[bitrateIndex];
    // A frame of 1152 samples takes 1152 / 8 * 1000 = 144000 times kbit/s over the rate, and one
    // of 576 half that. At 128 kbit/s and 44100 Hz this is 417.9, cut to 417, plus one byte when
    // padded.
    size_t length = size_t((v1 ? 144000 : 72000) * kbps / rate + padding);
    // The duration divides all samples by a single rate, so it would be wrong for a stream that
    // changes rate.
    if (info.sampleRate != 0 && rate != info.sampleRate) {
      info.error = "sample rate changes at byte " + std::to_string(pos);
      return info;
    }
    // A frame may end exactly at the end of the data, but not beyond it.
    if (pos + length > end) {
      info.error = "truncated frame at byte " + std::to_string(pos);
      return info;
    }
    info.sampleRate = rate;
    samples += v1 ? 1152 : 576;
    ++info.frames;
    pos += length;
  }
  // Reached by empty input or by tags alone; it also keeps the division below from using a rate of
  // 0.
  if (info.frames == 0) {
    info.error = "no frames";
    return info;
  }
  info.seconds = samples / info.sampleRate;
  info.valid = true;
  return info;
}

// A list that is missing or malformed gives an empty result, and entries without a string "file"
// are passed over. The effect test asserts that the list is not empty, so such a failure is
// noticed there.
std::vector<std::string> effectFiles() {
  std::ifstream in(fs::path(OMBRELUNE_SOURCE_DIR) / "assets-src/audio/effects.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  rapidjson::Document doc;
  doc.Parse(text.c_str());
  std::vector<std::string> files;
  if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("effects") || !doc["effects"].IsArray()) return files;
  for (const auto& e : doc["effects"].GetArray()) {
    if (e.IsObject() && e.HasMember("file") && e["file"].IsString()) files.push_back(e["file"].GetString());
  }
  return files;
}

// A 128 kbit/s 44.1 kHz mono MPEG-1 layer III frame: header and a zero body of the right length.
std::vector<uint8_t> frame(bool padded = false) {
  std::vector<uint8_t> f(417 + (padded ? 1 : 0), 0);
  f[0] = 0xFF;
  f[1] = 0xFB;
  // The high four bits are bitrate index 9, which is 128 kbit/s in MPEG-1; the next two select
  // 44100 Hz, and 0x02 is the padding bit.
  f[2] = uint8_t(0x90 | (padded ? 0x02 : 0));
  f[3] = 0xC4;
  return f;
}

std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace

TEST(Mp3FrameWalk, AcceptsWellFormedStreamsAndRejectsBrokenOnes) {
  // The last size byte is 5, matching the five payload bytes behind the ten-byte header.
  std::vector<uint8_t> id3 = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 5, 1, 2, 3, 4, 5};
  std::vector<uint8_t> id3v1(128, 0);
  id3v1[0] = 'T', id3v1[1] = 'A', id3v1[2] = 'G';
  std::vector<uint8_t> truncated = concat({frame(), frame()});
  // The second frame now needs byte 834 of a stream that has only 833.
  truncated.resize(truncated.size() - 1);
  std::vector<uint8_t> mpeg2 = frame();
  mpeg2[1] = 0xF3;  // MPEG-2 layer III, same bitrate index 9 = 80 kbit/s at 22.05 kHz: 261 bytes
  mpeg2.resize(261);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool valid;
    int frames;
  };
  const std::vector<Case> cases = {
      {"two frames", concat({frame(), frame()}), true, 2},
      {"padded frame", concat({frame(true), frame()}), true, 2},
      {"ID3v2 in front, ID3v1 behind", concat({id3, frame(), id3v1}), true, 1},
      {"MPEG-2 frame", mpeg2, true, 1},
      {"empty", {}, false, 0},
      {"truncated last frame", truncated, false, 0},
      {"junk between frames", concat({frame(), {0x00, 0x11}, frame()}), false, 0},
      {"WAV data", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, 0},
  };
  for (const auto& c : cases) {
    Mp3Info info = parseMp3(c.bytes);
    EXPECT_EQ(info.valid, c.valid) << c.name << ": " << info.error;
    // For a broken stream the count is not compared, since frames before the fault are counted:
    // the truncated case stops at 1, not 0.
    if (c.valid) {
      EXPECT_EQ(info.frames, c.frames) << c.name;
    }
  }
  Mp3Info two = parseMp3(concat({frame(), frame()}));
  EXPECT_EQ(two.sampleRate, 44100);
  // Two frames are 2304 samples, about 0.052 seconds.
  EXPECT_NEAR(two.seconds, 2 * 1152 / 44100.0, 1e-9);
}

TEST(AudioAssets, EveryPianoKeyHasASampleOfPlausibleLength) {
  for (int i = 0; i < kNoteCount; ++i) {
    fs::path path = assetsDir() / "notes" / (std::to_string(i) + ".mp3");
    Mp3Info info = parseMp3(readAll(path));
    if (!info.valid) {
      // A missing file and an empty one parse alike, so the file system is asked which it was.
      // Going on with the next key lets one run list all bad samples.
      ADD_FAILURE() << path << ": " << (fs::is_regular_file(path) ? info.error : "missing");
      continue;
    }
    EXPECT_EQ(info.sampleRate, 44100) << path;
    // Long enough to ring under a held chord, short enough not to smear fast passages.
    EXPECT_GE(info.seconds, 1.0) << path;
    EXPECT_LE(info.seconds, 4.0) << path;
  }
}

TEST(AudioAssets, EveryListedEffectIsAShortValidMp3) {
  std::vector<std::string> files = effectFiles();
  ASSERT_FALSE(files.empty()) << "assets-src/audio/effects.json lists no effect";
  // The set folds equal names together, so a smaller size reveals a duplicate.
  std::set<std::string> unique(files.begin(), files.end());
  EXPECT_EQ(unique.size(), files.size()) << "an effect is listed twice";
  for (const auto& name : files) {
    fs::path path = assetsDir() / name;
    Mp3Info info = parseMp3(readAll(path));
    if (!info.valid) {
      ADD_FAILURE() << path << ": " << (fs::is_regular_file(path) ? info.error : "missing");
      continue;
    }
    EXPECT_GE(info.seconds, 0.1) << path;
    EXPECT_LE(info.seconds, 3.0) << path;
  }
}

// Any "audio/....mp3" the game's code plays must be one the pipeline renders.
TEST(AudioAssets, EveryEffectTheCodeNamesIsRendered) {
  std::vector<std::string> files = effectFiles();
  std::set<std::string> listed(files.begin(), files.end());
  // Matches a whole string literal; group 1 is the name without its quotes, in the form
  // effects.json lists it.
  const std::regex quoted("\"(audio/[A-Za-z0-9_./-]+\\.mp3)\"");
  std::map<std::string, std::string> used;  // name -> first source that uses it
  for (const char* dir : {"app", "song", "gameplay", "progression", "ui", "resources", "i18n", "theme", "home", "platform"}) {
    fs::path root = fs::path(OMBRELUNE_SOURCE_DIR) / dir;
    if (!fs::is_directory(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path());
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (std::sregex_iterator it(text.begin(), text.end(), quoted), stop; it != stop; ++it) {
        // emplace leaves an existing entry alone, so the message names the first source found.
        used.emplace((*it)[1].str(), entry.path().string());
      }
    }
  }
  // Skipping keeps a search that found nothing from looking like a passed check.
  if (used.empty()) GTEST_SKIP() << "no game source names a sound effect yet";
  for (const auto& [name, source] : used) {
    EXPECT_TRUE(listed.count(name)) << name << " (used in " << source << ") is not in effects.json";
  }
}

// An OpenType font's table directory and the characters its cmap maps to a glyph; a collection
// (.ttc) is read at the given face.
struct OpenTypeFont {
  // Set last, once at least one character has a glyph. An early return from loadFont leaves it
  // false, with the version and tables read so far.
  bool valid = false;
  std::vector<uint8_t> data;
  uint32_t version = 0;
  std::map<std::string, size_t> tables;
  std::set<uint32_t> chars;

  // Font files are big-endian. A read past the end gives -1, which no 16-bit value can equal, so a
  // table count read there makes its loop run zero times; u32 gives 0 instead.
  int u16(size_t at) const { return at + 2 <= data.size() ? (data[at] << 8) | data[at + 1] : -1; }
  uint32_t u32(size_t at) const {
    return at + 4 <= data.size()
               ? (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) | data[at + 3]
               : 0u;
  }
};

// Finds the face, reads its table directory, then collects characters from each Unicode subtable
// of cmap. Subtables in formats other than 4 and 12 add nothing.
OpenTypeFont loadFont(const fs::path& path, int face = 0) {
  OpenTypeFont f;
  f.data = readAll(path);
  size_t base = 0;
  if (f.u32(0) == 0x74746366u) {  // "ttcf"
    if (face < 0 || uint32_t(face) >= f.u32(8)) return f;
    // A collection holds its face count at byte 8 and one four-byte offset per face from byte 12,
    // so face 2 is found through byte 20.
    base = f.u32(12 + 4 * size_t(face));
  }
  f.version = f.u32(base);
  if (f.version != 0x00010000u && f.version != 0x4F54544Fu) return f;  // TrueType or CFF ("OTTO") outlines
  int count = f.u16(base + 4);
  for (int i = 0; i < count; ++i) {
    // A twelve-byte header is followed by records of sixteen bytes: tag, checksum, offset and
    // length. Record 1 thus starts at base + 28.
    size_t rec = base + 12 + 16 * size_t(i);
    if (rec + 16 > f.data.size()) return f;
    // Table offsets count from the start of the file even in a collection, so base is not added.
    f.tables[std::string(f.data.begin() + long(rec), f.data.begin() + long(rec) + 4)] = f.u32(rec + 8);
  }
  if (!f.tables.count("cmap")) return f;
  size_t cmap = f.tables["cmap"];
  for (int i = 0, n = f.u16(cmap + 2); i < n; ++i) {
    int platform = f.u16(cmap + 4 + 8 * size_t(i));
    int encoding = f.u16(cmap + 6 + 8 * size_t(i));
    // Subtable offsets count from the start of cmap, not of the file.
    size_t sub = cmap + f.u32(cmap + 8 + 8 * size_t(i));
    // Platform 0 is Unicode, and Windows encodings 1 and 10 are its basic plane and full range.
    // Other subtables use their own character codes, which would put wrong values into chars.
    bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
    if (!unicode) continue;
    int format = f.u16(sub);
    if (format == 4) {
      // Format 4 stores twice the segment count. Four parallel arrays follow, with two padding
      // bytes between the end codes and the start codes.
      size_t segs = size_t(f.u16(sub + 6)) / 2;
      size_t ends = sub + 14, starts = ends + 2 * segs + 2, deltas = starts + 2 * segs, offsets = deltas + 2 * segs;
      for (size_t s = 0; s < segs; ++s) {
        uint32_t end = uint32_t(f.u16(ends + 2 * s)), start = uint32_t(f.u16(starts + 2 * s));
        int delta = f.u16(deltas + 2 * s), rangeOffset = f.u16(offsets + 2 * s);
        // 0xFFFF only closes the segment list and is not a character.
        for (uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
          // With range offset 0 the delta alone gives the glyph: character 65 with delta 65507 is
          // 65572, or 36 modulo 65536. Otherwise the offset is counted from its own place in the
          // offsets array and leads to a glyph entry.
          int glyph = rangeOffset == 0 ? (int(c) + delta) & 0xFFFF
                                       : f.u16(offsets + 2 * s + size_t(rangeOffset) + 2 * (c - start));
          // A looked-up 0 means no glyph and must stay 0, so the delta is added only to other
          // values.
          if (glyph > 0 && rangeOffset != 0) glyph = (glyph + delta) & 0xFFFF;
          if (glyph > 0) f.chars.insert(c);
        }
      }
    } else if (format == 12) {
      // Format 12 lists groups of twelve bytes after a sixteen-byte header: first character, last
      // character and the glyph of the first.
      uint32_t groups = f.u32(sub + 12);
      for (uint32_t g = 0; g < groups; ++g) {
        size_t at = sub + 16 + 12 * size_t(g);
        uint32_t start = f.u32(at), end = f.u32(at + 4), glyph = f.u32(at + 8);
        // Unicode has 0x110000 code points, so a wider group is skipped whole instead of being
        // walked.
        for (uint32_t c = start; c <= end && end - start < 0x110000; ++c) {
          if (glyph + (c - start) > 0) f.chars.insert(c);
        }
      }
    }
  }
  f.valid = !f.chars.empty();
  return f;
}

// An invalid lead byte or a sequence cut off by the end becomes U+FFFD, and decoding resumes at
// the next byte.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits tell how many bytes follow; -1 marks a byte that cannot start a
    // character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + size_t(extra) >= s.size())) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload, five bits when one byte follows. C3 A9 gives 3, then
    // 3 * 64 + 0x29 = 0xE9.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
    out.push_back(cp);
    i += size_t(extra) + 1;
  }
  return out;
}

TEST(FontAssets, ArialIsAMetricCompatibleTrueTypeFontWithItsLicence) {
  OpenTypeFont arial = loadFont(assetsDir() / "fonts/arial.ttf");
  ASSERT_TRUE(arial.valid) << "fonts/arial.ttf missing or without a Unicode cmap";
  ASSERT_EQ(arial.version, 0x00010000u) << "fonts/arial.ttf has no TrueType outlines";
  for (const char* tag : {"cmap", "glyf", "head", "hhea", "hmtx", "loca", "name"}) {
    EXPECT_TRUE(arial.tables.count(tag)) << "table " << tag << " missing";
  }
  // Looking up an absent tag with [] would insert it at offset 0 and read the file header as
  // metrics, so both tables must be present from here on.
  ASSERT_TRUE(arial.tables.count("head") && arial.tables.count("hhea"));
  // Arial's vertical metrics: layouts measured against it keep their line heights with this font.
  EXPECT_EQ(arial.u16(arial.tables["head"] + 18), 2048) << "units per em";
  // u16 returns the unsigned value, so the cast restores the sign: a descender of -434 is stored
  // as 65102.
  EXPECT_EQ(int16_t(arial.u16(arial.tables["hhea"] + 4)), 1854) << "ascender";
  EXPECT_EQ(int16_t(arial.u16(arial.tables["hhea"] + 6)), -434) << "descender";
  // Latin with the accents of the Latin-script languages offered, Cyrillic and Vietnamese.
  for (uint32_t c : {0x41u, 0x7Au, 0x30u, 0x25u, 0xE9u, 0xDFu, 0x151u, 0x142u, 0x11Fu, 0x416u, 0x1EA1u, 0x1EF9u}) {
    EXPECT_TRUE(arial.chars.count(c)) << "no glyph for U+" << std::hex << c;
  }

  // A missing licence file reads as empty text and fails the search below.
  std::ifstream in(assetsDir() / "fonts/LICENSE-LiberationSans.txt");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("SIL Open Font License"), std::string::npos) << "licence missing beside fonts/arial.ttf";
}

// Every character of every text the game shows (string tables, catalogue) has a glyph in arial.ttf
// or in one of the label renderer's fallback fonts; a missing one would show as an empty box.
TEST(FontAssets, EveryCharacterOfTheGamesTextsHasAGlyph) {
  std::vector<OpenTypeFont> fonts;
  fonts.push_back(loadFont(assetsDir() / "fonts/arial.ttf"));
  ASSERT_TRUE(fonts.back().valid) << "fonts/arial.ttf";
  for (const auto& fallback : engine::fontraster::fallbackFonts()) {
    // An unreadable fallback fails the test but does not end it, so the characters are still
    // checked against the other fonts.
    fonts.push_back(loadFont(fallback.path, fallback.faceIndex));
    EXPECT_TRUE(fonts.back().valid) << fallback.path << " face " << fallback.faceIndex << " unreadable";
  }
  std::map<uint32_t, std::string> missing;  // character -> first file that uses it
  size_t files = 0;
  for (const char* dir : {"db", "config"}) {
    fs::path root = assetsDir() / dir;
    if (!fs::is_directory(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".xml" && ext != ".csv" && ext != ".json")) continue;
      ++files;
      std::ifstream in(entry.path(), std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (uint32_t c : decodeUtf8(text)) {
        // Control characters, the byte order mark and the zero-width and direction marks draw
        // nothing, so they need no glyph.
        if (c < 0x20 || c == 0xFEFF || (c >= 0x200B && c <= 0x200F)) continue;  // layout controls
        bool drawn = false;
        for (const auto& f : fonts) drawn = drawn || f.chars.count(c);
        // Only the first file is kept for a character, so each gap is reported once however often
        // it occurs.
        if (!drawn) missing.emplace(c, entry.path().string());
      }
    }
  }
  // Without this, an asset folder holding no texts would pass as if they had been checked.
  if (files == 0) GTEST_SKIP() << "no text files under db/ or config/ yet";
  for (const auto& [c, file] : missing) {
    ADD_FAILURE() << "U+" << std::hex << c << " (first in " << file << ") has no glyph in any font the labels use";
  }
}
