/*
 * Builds a web address that carries the date of every data file in the format list and hands it to
 * the desktop to open. UpdateAddress does the text work without touching the host, while
 * CheckForUpdate holds the dialogue: consent, address, browser, then the clipboard as a fallback.
 * A data file whose date cannot be read stops the check before a browser is opened.
 */
#include "reports/update_check.h"

#include "reports/database_date.h"
#include "romdb/format_list.h"
#include "text/romsift_error.h"
#include "text/text_format.h"
#include "text/window_caption.h"

namespace {

constexpr char kDataFileExtension[] = ".romdata";

// A query value as the address needs it: letters, digits and "-._~" as they are, every other
// byte as %XX, so a space or an "&" in a file name cannot break the query apart.
std::string QueryText(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // A plain char may be negative for bytes from 0x80 up, which would make the shift below
        // give an index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            // The high half of the byte comes first: a space, 0x20, becomes "%20" and "&", 0x26,
            // becomes "%26".
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 15];
        }
    }
    return encoded;
}

std::string BaseName(const std::string& fileName)
{
    const std::string extension = kDataFileExtension;
    // The comparison heeds letter case, and a name with another ending is returned whole.
    return fileName.ends_with(extension) ? fileName.substr(0, fileName.size() - extension.size())
                                         : fileName;
}

std::string DateStamp(const std::vector<std::string>& databaseFolders, const std::string& fileName)
{
    const auto written = DatabaseDate(databaseFolders, fileName);
    if (!written) throw RomsiftError("Cannot open file " + DatabasePath(databaseFolders, fileName));
    // tm_mon counts from 0 and tm_year from 1900, hence the + 1 and the remainder: day 7, month 0
    // and year 105 give "070105".
    return FormatText("%02d%02d%02d", written->tm_mday, written->tm_mon + 1,
                      written->tm_year % 100);
}

}  // namespace

std::string UpdateAddress(const std::string& page, const std::vector<FormatInfo>& formats,
                          const std::vector<std::string>& databaseFolders)
{
    std::string address = page;
    // The configured page may carry a query of its own, or end with the "?" already.
    if (!address.ends_with('?') && !address.ends_with('&'))
        address += address.find('?') == std::string::npos ? '?' : '&';
    // Each pair brings its own closing "&", so "ver=" can follow directly, even when the list of
    // formats is empty.
    for (const FormatInfo& format : formats)
        address += QueryText(BaseName(format.fileName)) + "=" +
                   DateStamp(databaseFolders, format.fileName) + "&";
    return address + "ver=" + kProgramVersion;
}

void CheckForUpdate(const Session& session, Host& host, const std::string& page)
{
    const Host::Answer proceed = host.messageBox(
        "This feature will check the datestamps of your data files with the latest versions by "
        "opening a webpage in your browser. Obviously it also requires you to have an active "
        "internet connection.\r\rNo personal data will be sent and nothing will be downloaded by "
        "the program.\r\rIf you have any problems with this feature I'd appreciate an email "
        "about it.\r\rDo you want to proceed?",
        "Check for update", Host::Icon::Question, Host::Buttons::YesNo);
    if (proceed != Host::Answer::Yes) return;

    // Declared outside the try block because the browser and clipboard steps need it afterwards.
    std::string address;
    try {
        address = UpdateAddress(page, session.formatList, session.folders.databaseFolders);
    } catch (const RomsiftError& error) {
        host.messageBox(error.what(), "Error!", Host::Icon::Error, Host::Buttons::Ok);
        return;
    }
    // A browser that started ends the matter; what follows is for a failed launch, with the
    // address shown in full so it can be copied by hand.
    if (host.openPath(address)) return;
    const Host::Answer copy = host.messageBox(
        "Failed to launch your browser! You need to open this rather long URL:\r" + address +
            "\rWould you like to copy this URL to the clipboard, so you can open it yourself?",
        "Error opening URL", Host::Icon::Question, Host::Buttons::YesNo);
    if (copy == Host::Answer::Yes) host.copyToClipboard(address);
}
