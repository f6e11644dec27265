/*
 * Joins the parts of a confirmation without adding spaces around them: form A with verb "delete ",
 * count 5, a selection and noun " roms" asks about "delete the 5 selected roms".
 */
#include "ops/operation_prompt.h"

std::string OperationPrompt(const std::string& verb, PromptForm form, bool selectedOnly, int count,
                            const std::string& noun, const std::string& notes)
{
    const std::string n = std::to_string(count);
    std::string targets;
    if (form == PromptForm::A)
        targets = selectedOnly ? "the " + n + " selected" : "all " + n + " of your";
    else
        targets = selectedOnly ? "the selected " + n : "all " + n;
    return "Are you sure you want to " + verb + targets + noun + "?\r\rNotes:\r" + notes;
}
