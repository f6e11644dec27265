#include "ops/operation_scope.h"

#include "romdb/rom_type.h"

bool IsFixableKind(int kind)
{
    return kind == kKindHeadFootered || kind == kKindOverdump || kind == kKindFixableBadDump ||
           kind == kKindWrongExtension || kind == kKindHeaderNameHack;
}
