/*
 * Finds the roms of a DAT that are two forms of one content and gives each its role. Roms are
 * grouped by stem, and every two of a group are tried in both directions, first for a header's
 * length, then for a changed byte order. Roms not named after their file or without a size join no
 * group and keep the role None, so both tests can read the sizes unchecked.
 */
#include "romdb/headered_pairs.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

#include "text/path_text.h"
#include "text/text_case.h"

namespace {

constexpr std::array<uint64_t, 4> kHeaderLengths = {16, 64, 128, 512};
constexpr uint32_t kNone = UINT32_MAX;

std::string_view StemOf(std::string_view name)
{
    return name.substr(0, name.size() - ExtensionOf(name).size());
}

// Equal sizes are required here and unequal ones in IsPair, so two roms never pass both tests.
bool IsByteOrderPair(const DatRom& swapped, const DatRom& bigEndian)
{
    const std::string swappedExtension = ExtensionOf(swapped.name);
    return *swapped.hashes.size == *bigEndian.hashes.size &&
           EqualNoCase(ExtensionOf(bigEndian.name), ".z64") &&
           (EqualNoCase(swappedExtension, ".v64") || EqualNoCase(swappedExtension, ".n64"));
}

bool IsPair(const DatRom& headered, const DatRom& headerless)
{
    const uint64_t longer = *headered.hashes.size;
    const uint64_t shorter = *headerless.hashes.size;
    if (longer <= shorter) return false;
    // Cannot wrap, since the equal and shorter cases have returned: 40976 and 40960 give 16, a
    // listed length, while 41000 and 40960 give 40 and are no pair.
    const uint64_t header = longer - shorter;
    if (std::find(kHeaderLengths.begin(), kHeaderLengths.end(), header) == kHeaderLengths.end())
        return false;
    return !EqualNoCase(ExtensionOf(headered.name), ExtensionOf(headerless.name));
}

}  // namespace

std::vector<HeaderedPairRole> HeaderedPairRoles(const DatFile& dat)
{
    const size_t count = dat.roms.size();
    std::vector<HeaderedPairRole> roles(count, HeaderedPairRole::None);
    // The roms of each stem, chained from the last one: almost every chain is a rom or two, so
    // the roms of a stem are compared pairwise.
    std::unordered_map<std::string_view, uint32_t> lastOfStem;
    lastOfStem.reserve(count);
    std::vector<uint32_t> previousOfStem(count, kNone);
    for (uint32_t i = 0; i < count; ++i) {
        const DatRom& rom = dat.roms[i];
        if (rom.naming != DatRom::Naming::Rom || !rom.hashes.size) continue;
        // The keys are views into the names held by dat, which outlives the map. For roms 0, 3 and
        // 5 of one stem the map ends at 5 and the chain runs 5, 3, 0, kNone.
        const auto [last, added] = lastOfStem.try_emplace(StemOf(rom.name), i);
        if (added) continue;
        previousOfStem[i] = last->second;
        last->second = i;
    }
    for (const auto& [stem, last] : lastOfStem)
        for (uint32_t a = last; a != kNone; a = previousOfStem[a])
            for (uint32_t b = previousOfStem[a]; b != kNone; b = previousOfStem[b])
                for (const auto& [inLayout, plain] : {std::pair(a, b), std::pair(b, a)}) {
                    const DatRom& layoutRom = dat.roms[inLayout];
                    const DatRom& plainRom = dat.roms[plain];
                    if (IsPair(layoutRom, plainRom))
                        roles[inLayout] = HeaderedPairRole::Headered;
                    else if (IsByteOrderPair(layoutRom, plainRom))
                        roles[inLayout] = HeaderedPairRole::Reordered;
                    else
                        continue;
                    // Only an empty role is filled here, while the assignments above overwrite, so
                    // Headerless gives way whatever order the pairs come in.
                    if (roles[plain] == HeaderedPairRole::None)
                        roles[plain] = HeaderedPairRole::Headerless;
                }
    return roles;
}
