/*
 * Strips accelerator marks in one pass over the caption: "De&lete && sort" becomes "Delete &
 * sort".
 */
#include "ui/plain_caption.h"

std::string PlainCaption(std::string_view caption)
{
    std::string plain;
    plain.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&' || i + 1 == caption.size()) {
            plain += caption[i];
        } else if (caption[i + 1] == '&') {
            plain += '&';
            ++i;
        }
    }
    return plain;
}
