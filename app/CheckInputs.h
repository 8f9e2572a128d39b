#pragma once

#include <QString>
#include <QStringList>

// The manuscripts `--check` reads: the files named, in the order given, and for each folder
// named its .pdf, .html, .htm and .txt files at any depth, in the order of their paths. Hidden
// files and folders are passed over, and links to folders are not followed, so a circle of
// links ends. "-" is standard input.
struct CheckInputs {
    QStringList files;
    // Folders named that hold no manuscript.
    QStringList emptyFolders;
};

CheckInputs FindCheckInputs(const QStringList& arguments);
