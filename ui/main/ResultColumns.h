#pragma once

#include <array>
#include <string_view>

// The results table's header row, left to right. The main window and batch mode both build
// their tables from it.
inline constexpr std::array<std::string_view, 6> ResultColumnHeaders = {
    "Nummer", "n1", "n2", "t", "eta_squared", "f_squared"};

// What each header's tooltip says in plain words: what the column holds and how to read it.
inline constexpr std::array<std::string_view, 6> ResultColumnToolTips = {
    "Løbenummeret på et datasæt, der er tilføjet med Data > Indtast.",
    "Antallet af observationer i den første stikprøve (et helt tal, mindst 1).",
    "Antallet af observationer i den anden stikprøve (et helt tal, mindst 1).",
    "t-værdien fra t-testen af forskellen mellem de to stikprøver, skrevet med dit decimaltegn.",
    "eta_squared (η²): den andel af den samlede variation, som forskellen mellem de to grupper "
    "forklarer, fra 0 til 1. 0 betyder ingen forskel; jo nærmere 1, jo større er forskellen i "
    "forhold til spredningen inden for grupperne. Som tommelfingerregel er 0,01 en lille, 0,06 en "
    "mellemstor og 0,14 en stor effekt.",
    "f_squared (Cohens f²): den forklarede variation i forhold til den uforklarede, "
    "eta_squared / (1 - eta_squared), fra 0 og opefter uden øvre grænse. Som tommelfingerregel "
    "er 0,01 en lille, 0,06 en mellemstor og 0,16 en stor effekt."};

// The formats for scripts (tsv, csv) write every column of the table, bounds and measures
// included, except "Nummer", which only the entry dialog fills; each as a number.
inline constexpr bool InScriptFormats(int col)
{
    return col != 0;
}
