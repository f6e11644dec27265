#pragma once

#include <string>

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

    virtual ~SortDialogue() = default;

    // kind is the row kind (icon index) asked about, label the text the dialogue shows for it.
    virtual Answer Ask(int kind, const std::string& label) = 0;
};
