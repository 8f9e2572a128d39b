# A Debian package of everything `cmake --install` installs, built by `make package`. The
# package's dependencies are found by dpkg-shlibdeps from the libraries the program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Morvik-udviklerne")
set(CPACK_PACKAGE_CONTACT "Morvik-udviklerne <morvik@morvik.dk>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "effektstørrelser for t-test af to uafhængige stikprøver")
set(CPACK_PACKAGE_DESCRIPTION
    "Morvik beregner eta_squared og f_squared ud fra n1, n2 og t for en t-test af
to uafhængige stikprøver. Datasæt indtastes, skrives i tabellen eller
indlæses fra tekstfiler; tabellen gemmes som tabulatorsepareret tekst.
Med --batch regnes en datafil om til en resultatfil uden vinduer.
Brugerfladen er på dansk.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, so not found by dpkg-shlibdeps: Qt's Danish texts and the designed typeface's
# nearest match make the windows look as designed, but the program runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-liberation")
set(CPACK_STRIP_FILES ON)
# `make package` builds only what the package holds, not the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
