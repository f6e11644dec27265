#pragma once

#include <string>

// The two ways a confirmation names its targets: form A "all 5 of your" / "the 5 selected",
// form B "all 5" / "the selected 5".
enum class PromptForm { A, B };

// "Are you sure you want to " + verb + targets + noun + "?\r\rNotes:\r" + notes.
std::string OperationPrompt(const std::string& verb, PromptForm form, bool selectedOnly, int count,
                            const std::string& noun, const std::string& notes);
