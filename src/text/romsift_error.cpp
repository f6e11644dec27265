/*
 * Rethrows the exception being handled to choose its text by type; with none, `throw` terminates.
 */
#include "text/romsift_error.h"

#include <new>

std::string CurrentErrorText()
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unexpected error";
    }
}
