/*
 * Checks the probe parser against printed encoder lines, old and current. Whole texts go through
 * parseProbeOutput, and texts cut into pieces of set sizes go through parsedInChunks. Chunked and
 * whole parses are expected to agree, which tests the line buffering and the first-line-wins flags
 * together. Later tests pin topLevelFields, rateBeforeKbs and frameSizeIn on single texts.
 */
#include "conversion/probe_parser.h"

#include <gtest/gtest.h>

namespace {

/// Joins lines with the given line end after each.
std::string joined(const std::vector<std::string>& lines, const std::string& lineEnd) {
  std::string text;
  // The last line gets a line end too, so every line is complete before finishProbeParse runs.
  for (const auto& line : lines) text += line + lineEnd;
  return text;
}

/// Feeds the text in chunks of `size` bytes, the way the pipe reader hands it over.
ProbeResult parsedInChunks(std::string_view text, size_t size) {
  ProbeParse parse;
  for (size_t at = 0; at < text.size(); at += size) parseProbeChunk(parse, text.substr(at, size));
  finishProbeParse(parse);
  return parse.result;
}

const std::vector<std::string> kExampleLines = {
    "Duration: 00:01:23.45, start: 0.000000, bitrate: 1328 kb/s",
    "Stream #0.0: Video: mpeg4, yuv420p, 640x480 [PAR 1:1 DAR 4:3], 1200 kb/s, 25.00 tb(r)",
    "Stream #0.1: Audio: mp3, 44100 Hz, stereo, s16, 128 kb/s",
};

// Traced from kExampleLines: the clock drops ".45", and the video rate is "1200", the first "
// kb/s" on its line. The frame rate is field four after "Video: ", matched by " tb(r)". The audio
// texts keep the blank after each comma.
ProbeResult exampleResult() {
  ProbeResult expected;
  expected.duration = "00:01:23";
  expected.totalRate = "1328";
  expected.videoCodec = "mpeg4";
  expected.frameSize = "640x480";
  expected.videoRate = "1200";
  expected.frameRate = " 25.00 tb(r)";
  expected.audioCodec = "mp3";
  expected.sampleRate = " 44100 Hz";
  expected.channelLayout = " stereo";
  expected.audioRate = "128";
  return expected;
}

TEST(ProbeParser, DocumentedExampleLinesGiveTheirTextsWhateverTheLineEndsAndChunks) {
  for (const std::string lineEnd : {"\r\n", "\r", "\n"}) {
    const std::string text = joined(kExampleLines, lineEnd);
    // Chunks of one byte cut every CRLF in two; 2048 exceeds the text, so that size delivers it in
    // one piece, like text.size().
    for (const size_t chunk : {text.size(), size_t{1}, size_t{2}, size_t{7}, size_t{2048}}) {
      SCOPED_TRACE(testing::Message()
                   << "line end " << testing::PrintToString(lineEnd) << ", chunks of " << chunk);
      EXPECT_EQ(parsedInChunks(text, chunk), exampleResult());
    }
  }
}

TEST(ProbeParser, SourceWithoutAudioLeavesTheAudioTextsEmpty) {
  const std::string text = joined({kExampleLines[0], kExampleLines[1]}, "\r\n");
  ProbeResult expected = exampleResult();
  expected.audioCodec = expected.sampleRate = expected.channelLayout = expected.audioRate = "";
  EXPECT_EQ(parseProbeOutput(text), expected);
}

TEST(ProbeParser, TodaysEncoderLinesGiveSensibleTexts) {
  struct Case {
    const char* name;
    const char* line;
    const char* frameSize;
    const char* videoCodec;
    const char* videoRate;
    const char* frameRate;
  };
  // The stream header "[0x1](und)" lies before "Video:" and never reaches the field readers. Codec
  // tags such as "(FMP4 / 0x34504D46)" sit inside parentheses, so frameSizeIn passes over them. In
  // the MKV case the commas of "yuv420p(tv, bt709, progressive)" stay in one field.
  const Case cases[] = {
      {"codec tag with hex digits (AVI)",
       "  Stream #0:0: Video: mpeg4 (Simple Profile) (FMP4 / 0x34504D46), yuv420p, 160x120 [SAR "
       "1:1 DAR 4:3], 25 fps, 25 tbr, 25 tbn",
       "160x120", "mpeg4 (Simple Profile) (FMP4 / 0x34504D46)", "", " 25 fps"},
      {"codec tag of digits only (MP4)",
       "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(progressive), "
       "1920x1080 [SAR 1:1 DAR 16:9], 35 kb/s, 29.97 fps, 29.97 tbr, 12800 tbn (default)",
       "1920x1080", "h264 (High) (avc1 / 0x31637661)", "35", " 29.97 fps"},
      {"commas inside the pixel format (MKV, no rate)",
       "  Stream #0:0: Video: h264 (High), yuv420p(tv, bt709, progressive), 160x120 [SAR 1:1 DAR "
       "4:3], 25 fps, 25 tbr, 1k tbn",
       "160x120", "h264 (High)", "", " 25 fps"},
      {"extra aspect field before the rate (3GP)",
       "  Stream #0:0[0x1](und): Video: h263 (s263 / 0x33363273), yuv420p(progressive), 176x144 "
       "[SAR 12:11 DAR 4:3], 302 kb/s, SAR 1:1 DAR 11:9, 25 fps, 25 tbr, 12800 tbn (default)",
       "176x144", "h263 (s263 / 0x33363273)", "302", " 25 fps"},
      {"frame size followed by a comma (ASF)",
       "  Stream #0:0: Video: msmpeg4v3 (MP43 / 0x3334504D), yuv420p, 160x120, SAR 1:1 DAR 4:3, "
       "25 fps, 25 tbr, 1k tbn",
       "160x120", "msmpeg4v3 (MP43 / 0x3334504D)", "", " 25 fps"},
      {"still picture with only a timebase rate",
       "  Stream #0:1: Video: mjpeg (Baseline), yuvj420p(pc, bt470bg/unknown/unknown), 500x500 "
       "[SAR 1:1 DAR 1:1], 90k tbr, 90k tbn (attached pic)",
       "500x500", "mjpeg (Baseline)", "", " 90k tbr"},
      {"no frame size at all", "  Stream #0:0: Video: none, 25 fps", "", "none", "", " 25 fps"},
  };
  // In the 3GP case " 302 kb/s" ends with no unit and " SAR 1:1 DAR 11:9" starts with a letter, so
  // " 25 fps" is the first rate. " 90k tbr" counts because it starts with a digit.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProbeResult result = parseProbeOutput(std::string(c.line) + "\n");
    EXPECT_EQ(result.frameSize, c.frameSize);
    EXPECT_EQ(result.videoCodec, c.videoCodec);
    EXPECT_EQ(result.videoRate, c.videoRate);
    EXPECT_EQ(result.frameRate, c.frameRate);
  }
}

TEST(ProbeParser, AudioFieldsAreSplitOutsideParentheses) {
  struct Case {
    const char* name;
    const char* line;
    const char* codec;
    const char* sample;
    const char* channels;
    const char* rate;
  };
  // "codec only" has a single field, so the sample rate and layout stay empty. "69 kb/s (default)"
  // still gives "69" because the rate is read before the unit, not at the line end.
  const Case cases[] = {
      {"AAC in MP4",
       "  Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, mono, fltp, 69 "
       "kb/s (default)",
       "aac (LC) (mp4a / 0x6134706D)", " 44100 Hz", " mono", "69"},
      {"no rate (MKV)", "  Stream #0:1: Audio: vorbis, 44100 Hz, mono, fltp", "vorbis", " 44100 Hz",
       " mono", ""},
      {"layout in parentheses", "  Stream #0:1: Audio: ac3, 48000 Hz, 5.1(side), fltp, 448 kb/s",
       "ac3", " 48000 Hz", " 5.1(side)", "448"},
      {"channels as the last field", "  Stream #0:1: Audio: pcm_s16le, 8000 Hz, 2 channels",
       "pcm_s16le", " 8000 Hz", " 2 channels", ""},
      {"codec only", "  Stream #0:1: Audio: none", "none", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProbeResult result = parseProbeOutput(std::string(c.line) + "\r\n");
    EXPECT_EQ(result.audioCodec, c.codec);
    EXPECT_EQ(result.sampleRate, c.sample);
    EXPECT_EQ(result.channelLayout, c.channels);
    EXPECT_EQ(result.audioRate, c.rate);
  }
}

TEST(ProbeParser, FirstStreamOfEachKindWinsEvenWhenLaterChunksBringMore) {
  // The later streams and the second Duration line all come after their flags are set. Chunks of
  // 1, 5 and 64 must give the same result as the whole text.
  const std::string text = joined({"  Duration: 00:00:10.00, start: 0.000000, bitrate: 900 kb/s",
                                   "  Stream #0:0: Video: h264, yuv420p, 320x240, 500 kb/s, 25 fps",
                                   "  Stream #0:1: Audio: aac, 48000 Hz, stereo, fltp, 128 kb/s",
                                   "  Stream #0:2: Video: mjpeg, yuvj420p(pc), 64x64, 90k tbr",
                                   "  Stream #0:3: Audio: mp3, 22050 Hz, mono, fltp, 32 kb/s",
                                   "  Duration: 11:11:11.00, start: 0.000000, bitrate: 1 kb/s"},
                                  "\n");
  const ProbeResult whole = parseProbeOutput(text);
  EXPECT_EQ(whole.frameSize, "320x240");
  EXPECT_EQ(whole.audioCodec, "aac");
  EXPECT_EQ(whole.duration, "00:00:10");
  EXPECT_EQ(whole.totalRate, "900");
  for (const size_t chunk : {size_t{1}, size_t{5}, size_t{64}}) {
    SCOPED_TRACE(chunk);
    EXPECT_EQ(parsedInChunks(text, chunk), whole);
  }
}

TEST(ProbeParser, KeysOutsideTheirOwnLinesAreIgnored) {
  // File names and metadata values are printed by the encoder too; they must not be read as
  // stream information.
  const std::string text = joined(
      {"Input #0, avi, from '/tmp/Duration: 99:99:99 Video: 9x9, bitrate: 5 kb/s Audio: x.avi':",
       "  Metadata:", "    title           : Video: 1x1, Audio: fake, 1 Hz, mono",
       "    comment         : bitrate: 7 kb/s", kExampleLines[0], kExampleLines[1],
       kExampleLines[2]},
      "\r\n");
  // The Input line holds "Duration:" and "bitrate:", but not at its start. The title holds
  // "Video:" and "Audio:" on a line not starting with "Stream #". The comment's "bitrate:" is not
  // on a Duration line.
  EXPECT_EQ(parseProbeOutput(text), exampleResult());
}

TEST(ProbeParser, DurationIsTakenOnlyWhenItReadsAsAClock) {
  struct Case {
    const char* name;
    const char* line;
    const char* duration;
    const char* totalRate;
  };
  // The empty duration expected for "N/A" needs parseClock to refuse "N/A, sta", and with no "
  // kb/s" the total rate is empty. "01:0" is only four characters and fails the size check.
  // Without "bitrate:", the total rate is never read.
  const Case cases[] = {
      {"ordinary", "  Duration: 01:02:03.04, start: 0.000000, bitrate: 64 kb/s", "01:02:03", "64"},
      {"unknown", "  Duration: N/A, start: 0.000000, bitrate: N/A", "", ""},
      {"cut short", "  Duration: 01:0", "", ""},
      {"without rate", "  Duration: 00:00:05.00, start: 0.000000", "00:00:05", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProbeResult result = parseProbeOutput(std::string(c.line) + "\n");
    EXPECT_EQ(result.duration, c.duration);
    EXPECT_EQ(result.totalRate, c.totalRate);
  }
}

TEST(ProbeParser, UnfinishedLineWaitsForItsLineEnd) {
  ProbeParse parse;
  // The only line end comes after "x", so only that line is read and "  Duration: 00:0" waits in
  // the buffer.
  parseProbeChunk(parse, "x\r\n  Duration: 00:0");
  EXPECT_EQ(parse.result.duration, "") << "half a line must not be read";
  parseProbeChunk(parse, "2:03.00, start: 0.0, bitrate: 10 kb/s\r");
  EXPECT_EQ(parse.result.duration, "00:02:03");
  EXPECT_EQ(parse.buffer, "");
  // The leading LF gives an empty piece that is skipped, while the audio line has no line end and
  // waits.
  parseProbeChunk(parse, "\n  Stream #0:0: Audio: mp3, 8000 Hz, mono");
  EXPECT_EQ(parse.result.audioCodec, "");
  finishProbeParse(parse);
  EXPECT_EQ(parse.result.audioCodec, "mp3") << "a last line without line end still counts";
}

TEST(ProbeParser, ZeroBytesAreDroppedWithoutLosingTheRestOfTheChunk) {
  std::string text = joined(kExampleLines, "\r\n");
  // If they were kept, the three zeros would start the video line and stop it from starting with
  // "Stream #". Chunks of four spread them over several chunks.
  text.insert(text.find("Stream #0.0"), std::string(3, '\0'));
  EXPECT_EQ(parsedInChunks(text, text.size()), exampleResult());
  EXPECT_EQ(parsedInChunks(text, 4), exampleResult());
}

TEST(ProbeParser, RateBeforeKbs) {
  struct Case {
    const char* line;
    const char* rate;
  };
  // With two units, the first gives "64". " kb/s" at the start has nothing before it, so the reach
  // is zero and the text is empty.
  const Case cases[] = {
      {"bitrate: 1328 kb/s", "1328"},
      {"x, 64 kb/s, y, 128 kb/s", "64"},
      {"no unit here", ""},
      {"12345678901234 kb/s", "5678901234"},
      {" kb/s", ""},
      {"7 kb/s", "7"},
      {"bitrate: N/A", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(rateBeforeKbs(c.line), c.rate);
  }
}

TEST(ProbeParser, FrameSizeIn) {
  struct Case {
    const char* text;
    std::optional<std::string> size;
  };
  // "12x" has no height digits, "x34" starts with no digit and "3x4y" is not a whole word. The
  // bracketed and parenthesised sizes lie above depth zero.
  const Case cases[] = {
      {"mpeg4, yuv420p, 640x480 [PAR 1:1 DAR 4:3], 1200 kb/s", "640x480"},
      {"h264 (avc1 / 0x31637661), yuv420p, 1280x720", "1280x720"},
      {"h264 (avc1 / 0x31637661), yuv420p", std::nullopt},
      {"rawvideo, 12x, 25 fps", std::nullopt},
      {"rawvideo, x34, 25 fps", std::nullopt},
      {"rawvideo, 3x4y, 5x6", "5x6"},
      {"rawvideo, [1x1], 2x2", "2x2"},
      {"rawvideo (tag / 16x16), 5x6", "5x6"},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(frameSizeIn(c.text), c.size);
  }
}

TEST(ProbeParser, TopLevelFields) {
  struct Case {
    const char* text;
    std::vector<std::string_view> fields;
  };
  // The unbalanced ")" is passed over at depth 0, so later commas still split; "open(a, b" never
  // returns to depth 0 and stays one field.
  const Case cases[] = {
      {"a, b(c, d), [e, f], g", {"a", " b(c, d)", " [e, f]", " g"}},
      {"", {""}},
      {"unbalanced), x, y", {"unbalanced)", " x", " y"}},
      {"open(a, b", {"open(a, b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(topLevelFields(c.text), c.fields);
  }
}

}  // namespace
