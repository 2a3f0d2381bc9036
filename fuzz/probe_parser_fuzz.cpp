// The probe parser reads the encoder's description of any file the user adds: its console
// text is outside input, shaped by the file's names, metadata and streams. It must read any
// text, read it the same however the pipe cuts it into chunks, and the row it makes must
// give a size estimate and an encoder command line.

#include "conversion/job_record.h"
#include "conversion/probe_parser.h"
#include "conversion/source_intake.h"
#include "fuzz/fuzz_support.h"
#include "profiles/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view output = inputText(data, size);
  ProbeParse whole;
  parseProbeChunk(whole, output);
  finishProbeParse(whole);
  require(whole.result == parseProbeOutput(output), "parsing at once is repeatable");

  // Chunk lengths come from the input itself, so the fuzzer can aim a cut at a line end,
  // between CR and LF, or inside a key.
  ProbeParse chunked;
  size_t at = 0;
  for (size_t turn = 0; at < output.size(); ++turn) {
    const size_t length = 1 + static_cast<uint8_t>(output[turn % output.size()]) % 23;
    parseProbeChunk(chunked, output.substr(at, length));
    at += length;
  }
  finishProbeParse(chunked);
  require(chunked.result == whole.result, "a chunked output gives the texts of the whole");
  require(chunked.lastLine == whole.lastLine, "a chunked output gives the same last line");

  // The helpers also read single lines of the text directly.
  require(!topLevelFields(output).empty(), "every text has at least one field");
  require(rateBeforeKbs(output).size() <= 10, "a rate reaches back ten characters at most");
  if (const auto frameSize = frameSizeIn(output)) {
    require(frameSize->find('x') != std::string::npos, "a frame size holds its 'x'");
  }
  frameRateIn(output);

  // A probe that is accepted becomes a row, whose numbers make the size estimate and the
  // encoder command line of a video and an audio-only profile.
  const std::optional<IntakeRow> row = intakeFromProbe("/media/in clip.avi", whole.result);
  if (!row) return 0;
  const TimeWindow& window = row->window;
  require(window.startseconds >= 0 && window.startseconds <= window.endseconds &&
              window.endseconds <= window.fullseconds,
          "a new row's time window lies within its length");
  QualitySelection fromSource;
  fromSource.sizeIsSource = fromSource.videoIsSource = fromSource.audioIsSource = true;
  for (const int number : {2, 17}) {
    CurrentProfile profile;
    profile.number = number;
    profile.displayName = std::string(*displayNameOf(number));
    profile.videoRates = {"1500", "1000", "800", "600", "400"};
    for (const QualitySelection& quality : {QualitySelection{}, fromSource}) {
      const int64_t estimate = bitRateEstimate(row->info, profile, quality);
      outputSizeText(estimate, window.endseconds - window.startseconds);
      const JobRecordResult record =
          fillJobRecord(intputrec{}, {row->info, window, profile, quality}, "/out/in clip.avi");
      if (record) require(!commandArgv(*record).empty(), "a filled record gives a command");
    }
  }
  return 0;
}
