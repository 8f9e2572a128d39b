# What keeps a build quick on a two-core machine: a compiler cache that a fresh clone in another
# folder hits, precompiled headers for the third-party headers that most files parse, and the
# tests' own files built with light optimisation (the code they test keeps the build type's).

# ccache with paths taken relative to the source tree and the build folder left out of the hash,
# so that a clone in another folder (CI's, a worktree's) finds what an earlier build left. A
# precompiled header is hashed by its contents; its time stamps and defines are not compared.
find_program(CCACHE_PROGRAM ccache)
find_program(ENV_PROGRAM env)
if(CCACHE_PROGRAM AND ENV_PROGRAM AND NOT WIN32)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ENV_PROGRAM} CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
elseif(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# The forced include that configures Boost.Math alike in every file (see the top CMakeLists.txt).
# It must be read before any other token; a file with a precompiled header, which can only be used
# before the first token, gets it as the first line of that header instead.
set(MORVIK_FORCED_INCLUDE ${PROJECT_SOURCE_DIR}/cmake/BoostMathConfig.h)
set(forcedIncludeWanted "$<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:$<BOOL:$<TARGET_PROPERTY:MORVIK_PRECOMPILED>>>>")
if(MSVC)
  add_compile_options("$<${forcedIncludeWanted}:/FI${MORVIK_FORCED_INCLUDE}>")
else()
  add_compile_options("$<${forcedIncludeWanted}:SHELL:-include ${MORVIK_FORCED_INCLUDE}>")
endif()

# Precompiled headers by family: the Qt headers the windows use, GoogleTest for the tests, and
# both with Qt Test for the tests of the windows. Reusing a header needs the same compiler options,
# so each family stays within one kind of target (the tests' own files have theirs).
option(MORVIK_PRECOMPILED_HEADERS "Precompile the heavy third-party headers" ON)

set(MORVIK_QT_HEADERS
  <QAbstractButton> <QAction> <QActionGroup> <QApplication> <QByteArray> <QCheckBox> <QClipboard>
  <QColor> <QComboBox> <QCoreApplication> <QDialog> <QDir> <QEvent> <QEventLoop> <QFile>
  <QFileDialog> <QFileInfo> <QFont> <QFutureWatcher> <QGuiApplication> <QHBoxLayout> <QHeaderView>
  <QImage> <QInputDialog> <QKeyEvent> <QLabel> <QLineEdit> <QList> <QLocale> <QMainWindow> <QMenu>
  <QMenuBar> <QMessageBox> <QMimeData> <QObject> <QPainter> <QPalette> <QPixmap> <QPlainTextEdit>
  <QPointer> <QPushButton> <QRadioButton> <QRect> <QRegularExpression> <QScreen> <QScrollBar>
  <QStatusBar> <QString> <QStringList> <QStyle> <QTableView> <QThread> <QTimer> <QUrl>
  <QVBoxLayout> <QWidget>
  <algorithm> <functional> <memory> <optional> <string> <string_view> <vector>)
set(MORVIK_TEST_HEADERS <gtest/gtest.h> <algorithm> <cmath> <cstdint> <cstdio> <filesystem>
  <fstream> <functional> <limits> <memory> <optional> <sstream> <string> <string_view> <vector>)
set(MORVIK_GUI_TEST_HEADERS ${MORVIK_QT_HEADERS} <QSignalSpy> <QTemporaryDir> <QTest> ${MORVIK_TEST_HEADERS})

# morvik_precompiled_family(FAMILY [TEST] LINK LIBRARIES... HEADERS HEADERS...): a family's header,
# built by a target of its own that has only what every member has: GCC takes a precompiled
# header only where every macro defined when it was built is defined alike, so the builder must
# not have a define (a library's usage requirement) that a member lacks. TEST: for test programs.
function(morvik_precompiled_family family)
  cmake_parse_arguments(PARSE_ARGV 1 arg "TEST" "" "LINK;HEADERS")
  if(NOT MORVIK_PRECOMPILED_HEADERS)
    return()
  endif()
  set(builder morvik_pch_${family})
  set(source ${PROJECT_BINARY_DIR}/${builder}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Builds the precompiled header of the ${family} family.\n")
  add_library(${builder} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(${builder} PRIVATE ${arg_LINK})
  set_target_properties(${builder} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF MORVIK_PRECOMPILED ON)
  target_precompile_headers(${builder} PRIVATE "${MORVIK_FORCED_INCLUDE}" ${arg_HEADERS})
  if(arg_TEST)
    morvik_test_options(${builder})
  endif()
endfunction()

# morvik_precompile(TARGET FAMILY): TARGET's files start with the family's precompiled header.
function(morvik_precompile target family)
  if(MORVIK_PRECOMPILED_HEADERS AND TARGET morvik_pch_${family})
    set_property(TARGET ${target} PROPERTY MORVIK_PRECOMPILED ON)
    target_precompile_headers(${target} REUSE_FROM morvik_pch_${family})
  endif()
endfunction()

# The tests' own files: -O1 keeps their reference loops quick and costs a fraction of -O3's
# compile time. Their results do not depend on it: no fused or reassociated arithmetic either way.
function(morvik_test_options target)
  if(NOT MSVC AND CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${target} PRIVATE -O1)
  endif()
endfunction()

# The windows' tests: built as the tests' own files are. (Unity batches would save a little of a
# cold build, but CMake 3.25 writes them with absolute paths, so a clone elsewhere never finds
# them in the compiler cache.)
function(morvik_gui_test_options target)
  morvik_test_options(${target})
endfunction()

# morvik_build_paths(TARGET NAME VALUE...): the paths of tests/support/BuildPaths.h that a test or
# bench uses, in a file of their own, so that no other file's compile sees where the tree lies (a
# path in a define would make every clone elsewhere miss the cache). VALUE may be a generator
# expression.
function(morvik_build_paths target)
  set(content "#include \"tests/support/BuildPaths.h\"\n")
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name value)
    string(APPEND content "const char* const buildpaths::${name} = \"${value}\";\n")
  endwhile()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_build_paths.cpp)
  file(GENERATE OUTPUT ${file} CONTENT "${content}")
  target_sources(${target} PRIVATE ${file})
endfunction()
