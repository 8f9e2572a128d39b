#pragma once

// Cuts the next word out of a NUL-ended line in place; null when no word is left.
char* getword(char** cursor);
