#include "core/Getword.h"

char* getword(char** cursor)
{
    char* p = *cursor;
    if (p == nullptr)
        return nullptr;

    while (*p == ' ')
        ++p;
    if (*p == '\0' || *p == '\n') {
        // Left on the end so that every further call also finds no word.
        *cursor = p;
        return nullptr;
    }

    char* const word = p;
    while (*p != '\0' && *p != ' ' && *p != '\t' && *p != '\n' && *p != ';')
        ++p;

    switch (*p) {
    case '\0':
        *cursor = nullptr;
        break;
    case '\n':
        *p = '\0';
        *cursor = nullptr;
        break;
    default:
        *p = '\0';
        *cursor = p + 1;
        break;
    }
    return word;
}
