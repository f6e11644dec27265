/*
 * Builds the user's text on the duplicates that stayed: a total, a line for each reason whose
 * count is above zero, and advice to scan again if files changed.
 */
#include "ops/duplicates_left.h"

#include "text/text_format.h"

std::string DuplicatesLeft::WhyText() const
{
    // With changed 2, unlisted 0 and failed 1 the total says 3 and two reason lines follow.
    std::string text = FormatText("%d duplicate rom(s) were not deleted:\r", Left());
    if (changed > 0)
        text += FormatText(
            "- %d because the files have changed on the disk since the scan: the duplicate or "
            "the copy kept of it was changed, moved or deleted, or both now name one file.\r",
            changed);
    if (unlisted > 0)
        text += FormatText("- %d because no copy kept of them is listed.\r", unlisted);
    if (failed > 0)
        text += FormatText("- %d because they could not be deleted (%s).\r", failed, firstFailure);
    if (changed > 0)
        text +=
            "\rThe list no longer shows the files as they are. Press Clear, then Scan, and "
            "delete the duplicates the new list shows.";
    return text;
}
