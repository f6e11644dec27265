/*
 * Checks how durations and log lines become text. One function measures whole milliseconds from a
 * start tick and another formats them. The activity log keeps lines in memory while its switch is
 * on, and a separate call writes the kept lines to a file, so the switch has to be on before a
 * line is logged.
 */
#include <gtest/gtest.h>

#include "platform/activity_log.h"
#include "platform/text_lines.h"
#include "platform/time_text.h"
#include "support/temp_folder.h"

TEST(ElapsedText, FormatsByLargestUnit)
{
    // The largest unit reached decides where the text starts, and smaller units stay even at zero.
    // The sixth case is 7384 seconds and 5 ms, so 7384005 ms; hours do not roll over into days.
    const std::pair<int64_t, const char*> cases[] = {
        {1, "0.001s"},
        {999, "0.999s"},
        {60000, "1m 0.000s"},
        {61500, "1m 1.500s"},
        {3600000, "1h 0m 0.000s"},
        {(2 * 3600 + 3 * 60 + 4) * 1000 + 5, "2h 3m 4.005s"},
        {int64_t{30} * 3600000, "30h 0m 0.000s"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(ElapsedText(ms), text) << ms;
}

TEST(ElapsedMs, NeverBelowOneAndSurvivesWrap)
{
    EXPECT_GE(ElapsedMs(TickCount()), 1);
    EXPECT_GE(ElapsedMs(TickCount() + 5), 1)
        << "a start tick after now is a wrap, not a negative span";
    EXPECT_EQ(BoolText(true), "True");
    EXPECT_EQ(BoolText(false), "False");
}

TEST(ActivityLog, CollectsOnlyWhileLoggingIsOn)
{
    ActivityLog log;
    log.LogLine("not kept");
    log.LogLineFmt("%s %d", "not", 1);
    log.SetLogging(true);
    log.LogLineFmt("Scan complete in %dms. Total rom count: %d", 12, 3);
    log.LogLineFmt("%.2f per second", 2.5);
    log.SetLogging(false);
    log.LogLine("after");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Scan complete in 12ms. Total rom count: 3",
                                                     "2.50 per second"}));
}

TEST(ActivityLog, WritesFileAppendedAfterOneEmptyLineOrReplaced)
{
    TempFolder folder;
    const std::string path = folder.Write("Romsift.log", "old 1\r\nold 2\r\n");
    ActivityLog log;
    log.SetLogging(true);
    log.LogLine("new");
    log.WriteLogFile(path, true);
    EXPECT_EQ(*ReadWholeFile(path), "old 1\r\nold 2\r\n\r\nnew\r\n");
    // Writing does not empty the log, so the same line goes out a second time here.
    log.WriteLogFile(path, false);
    EXPECT_EQ(*ReadWholeFile(path), "new\r\n");
    EXPECT_THROW(log.WriteLogFile(folder.Path() + "missing/Romsift.log", false), std::exception);
}
