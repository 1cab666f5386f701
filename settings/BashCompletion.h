#pragma once
// The bash completion of liftconv's options, from the table of settings: what
// `liftconv --completion bash` prints and the package installs.

#include <string>

namespace liftconv {

// A bash script that completes every option of the table, each value as its row's completion
// kind offers it (files of its endings, folders, its choices, or nothing for a number), and lift
// files as the other arguments. Needs bash's extglob, as bash-completion sets it.
std::string BashCompletion();

}  // namespace liftconv
