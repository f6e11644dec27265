#pragma once

#include <functional>
#include <string>

#include "host/change_plan.h"

// The sort dialogue as the engine sees it: asked once for each kind of rom present, it answers
// with the folder its tree has selected. The window shows a real dialogue; the command line and
// the tests answer from what they were given.
class SortDialogue {
public:
    enum class Result { Ok, Cancel, Automatic };
    struct Answer {
        Result result = Result::Cancel;
        // The tree's selected folder (with or without a trailing separator), or empty when
        // nothing is selected; for Automatic, the folder the sub-folders go into.
        std::string folder;
    };

    // The changes the sort would make were this question given the answer, and every question
    // after it the same one, with the answers given before as they were: a dry run of the sort.
    using PlanFor = std::function<ChangePlan(const Answer& answer)>;

    virtual ~SortDialogue() = default;

    // kind is the row kind (icon index) asked about, label the text the dialogue shows for it.
    // `plan` is called only when the user asks to see the changes first.
    virtual Answer Ask(int kind, const std::string& label, const PlanFor& plan) = 0;
};
