/*
 * Builds the text of `liftconv --help` out of fixed paragraphs and one entry per row of the
 * settings table. HelpText asks HelpEntry for each row, and HelpEntry sets the names from
 * OptionSynopsis beside the row's help or above it. Nothing is printed or kept here: each function
 * returns a new string that ends its own lines, so the pieces can be joined as they are.
 * OptionSynopsis is the exception and returns its names without a line end.
 */
#include "settings/OptionHelp.h"

#include "text/WrappedText.h"

namespace liftconv {
namespace {

// Where an option's help starts, and how far its synopsis is indented.
constexpr std::size_t HelpColumn = 28;
// "-x, " takes four characters, so 2 + 4 = 6 puts the long names of both kinds of row in the same
// column; change the two indents together.
constexpr std::size_t SynopsisIndent = 2;
constexpr std::size_t LongOnlyIndent = 6;  // as if "-x, " stood before it

// Each paragraph wrapped at HelpWidth, with an empty line between them.
std::string Paragraphs(std::initializer_list<const char*> paragraphs) {
  std::string text;
  for (const char* paragraph : paragraphs) {
    // The paragraph before already ended its line, so one more '\n' makes the empty line. The last
    // paragraph gets none, and the caller adds it where it wants one.
    if (!text.empty()) text += '\n';
    text += WrapText(paragraph, HelpWidth) + '\n';
  }
  return text;
}

}  // namespace

std::string OptionSynopsis(const SettingRow& row) {
  std::string synopsis;
  if (row.letter != 0) synopsis = "-" + std::string(1, row.letter) + ", ";
  synopsis += "--" + std::string(row.option);
  if (row.argument != nullptr) synopsis += " " + std::string(row.argument);
  return synopsis;
}

std::string HelpEntry(const SettingRow& row) {
  std::string synopsis(row.letter != 0 ? SynopsisIndent : LongOnlyIndent, ' ');
  synopsis += OptionSynopsis(row);
  // At least two blanks must stand before the help. "      --degrees-per-line D" is 26 characters
  // and just fits, 26 + 2 = 28, while "      --intake-centreline ICL" is 29 and sends its help to
  // the next line.
  if (synopsis.size() + 2 > HelpColumn) {
    synopsis += '\n';
    synopsis.append(HelpColumn, ' ');
  } else {
    synopsis.resize(HelpColumn, ' ');
  }
  // Either branch leaves the last line exactly HelpColumn characters long, which is the column
  // that WrapText is given to start and go on from.
  return synopsis + WrapText(row.help, HelpWidth, HelpColumn, HelpColumn) + "\n";
}

std::string HelpText() {
  // Only the texts passed to Paragraphs are wrapped here. The literal lines around them, such as
  // the exit statuses and examples, go out as typed, so whoever edits them has to keep them within
  // HelpWidth by hand.
  std::string text =
      "Usage: liftconv [OPTIONS] FILE...\n" +
      Paragraphs({
          "Convert cam lift files (one lift value per line) into their three tables: BASE.OPN "
          "(opening side, peak back to the second value), BASE.CLS (closing side, peak to the "
          "last value) and BASE.S96 (the whole curve, peak on line 180). BASE is FILE without a "
          "final \".txt\" (any letter case). Every output line ends in CR LF. A file that fails "
          "writes none of its outputs; the other files go on. FILE \"-\" reads standard input "
          "and needs -o. Files that would write the same outputs are refused before anything is "
          "written. Text after a file's first NUL byte is ignored; there is no size limit (the "
          "window takes at most 16 MiB).",
          "Suspect data (several peak lines, a curve that falls before or rises after its peak, "
          "values below zero, ends off zero, an S96 table over 360 lines, specks: a line or two "
          "standing off their neighbours, and with --max-deviation a deviation from the master "
          "beyond it) is reported as FILE:LINE: warning: message on standard error; warnings "
          "never stop a file.",
      }) +
      "\nOptions:\n";
  for (const SettingRow& row : SettingRows()) text += HelpEntry(row);
  text +=
      "\n"
      "Exit status:\n"
      "  0  every file was converted\n"
      "  1  at least one file failed (reported on standard error as FILE:LINE: msg),\n"
      "     or standard output or standard error could not be written, or, with\n"
      "     --check, a file has a warning\n"
      "  2  bad usage; nothing was written\n"
      "  128+N  ended by signal N (SIGINT, SIGTERM, SIGHUP): outputs not yet in place\n"
      "         are removed, those already converted stay\n"
      "\n" +
      Paragraphs({"With more than one FILE, a closing tally \"N converted, M failed\" goes to "
                  "standard error (not with -q)."}) +
      "\n"
      "Examples:\n"
      "  liftconv cam1.txt                 writes cam1.OPN, cam1.CLS and cam1.S96\n"
      "  liftconv -o out/intake cam1.txt   writes out/intake.OPN, .CLS and .S96\n"
      "  liftconv --output-dir out *.txt   writes out/NAME.OPN, .CLS and .S96 each\n"
      "  liftconv --decimal-symbol , -q *.txt\n"
      "  produce | liftconv -o cam -       reads standard input\n"
      "  liftconv --check --report batch.html *.txt\n"
      "  liftconv --check --reference master.txt --max-deviation 0.01 lobe*.txt\n"
      "  source <(liftconv --completion bash)   completes liftconv's options in bash\n";
  return text;
}

}  // namespace liftconv
