#include "settings/BashCompletion.h"

#include <vector>

#include "settings/SettingTable.h"

namespace liftconv {
namespace {

// "-o | --output"
std::string CasePattern(const SettingRow& row) {
  std::string pattern;
  if (row.letter != 0) pattern = "-" + std::string(1, row.letter) + " | ";
  return pattern + "--" + row.option;
}

// The script's lines are kept within this width where they can be.
constexpr std::size_t ScriptWidth = 80;

// The names of files of these endings ("html|htm"; any file for none) and of folders to find
// them in, each line after `indent`.
std::string FileReply(const char* endings, const std::string& indent = "      ") {
  std::string reply = indent + "compopt -o filenames 2>/dev/null\n";
  if (endings == nullptr)
    return reply + indent + "mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n";
  return reply + indent + "mapfile -t COMPREPLY < <(compgen -f -X '!*.@(" + endings +
         ")' -- \"$cur\"; compgen -d -- \"$cur\")\n";
}

// Words joined by `separator`, broken before a word that would pass the width: the line then
// ends in `lineEnd` and the next starts at `indent`, as the first does.
std::string Wrapped(const std::vector<std::string>& words, const std::string& separator,
                    const std::string& lineEnd, const std::string& indent) {
  std::string text = indent;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::size_t lineStart = text.rfind('\n');
    const std::size_t column =
        lineStart == std::string::npos ? text.size() : text.size() - lineStart - 1;
    if (i > 0 && column + separator.size() + words[i].size() + lineEnd.size() > ScriptWidth) {
      text += lineEnd + "\n" + indent;
    } else if (i > 0) {
      text += separator;
    }
    text += words[i];
  }
  return text;
}

std::string ValueReply(const SettingRow& row) {
  switch (row.completion) {
    case CompletionKind::Nothing:
      return "";
    case CompletionKind::File:
      return FileReply(row.fileEndings);
    case CompletionKind::Folder:
      return "      compopt -o filenames 2>/dev/null\n"
             "      mapfile -t COMPREPLY < <(compgen -d -- \"$cur\")\n";
    case CompletionKind::Choice:
      return "      mapfile -t COMPREPLY < <(compgen -W '" + std::string(row.choices) +
             "' -- \"$cur\")\n";
  }
  return "";
}

}  // namespace

std::string BashCompletion() {
  std::string script =
      "# bash completion for liftconv: its options, their values, and lift files as its other\n"
      "# arguments. Printed by `liftconv --completion bash` from its table of options.\n"
      "_liftconv() {\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      "  case $prev in\n";
  std::vector<std::string> numbers;  // the options whose value is a number: nothing to offer
  std::vector<std::string> options;
  for (const SettingRow& row : SettingRows()) {
    if (row.letter != 0) options.push_back("-" + std::string(1, row.letter));
    options.push_back("--" + std::string(row.option));
    if (row.argument == nullptr) continue;
    if (row.completion == CompletionKind::Nothing) {
      numbers.push_back(CasePattern(row));
      continue;
    }
    script += "    " + CasePattern(row) + ")\n" + ValueReply(row) + "      return\n      ;;\n";
  }
  if (!numbers.empty())
    script += Wrapped(numbers, " | ", " |\\", "    ") + ")\n      return\n      ;;\n";
  script +=
      "  esac\n"
      "  if [[ $cur == -* ]]; then\n"
      "    local options='\n" +
      Wrapped(options, " ", "", "      ") +
      "'\n"
      "    mapfile -t COMPREPLY < <(compgen -W \"$options\" -- \"$cur\")\n"
      "    return\n"
      "  fi\n" +
      FileReply(LiftFileEndings, "  ") +
      "}\n"
      "complete -F _liftconv liftconv\n";
  return script;
}

}  // namespace liftconv
