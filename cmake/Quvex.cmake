# How a folder declares what it builds:
#
#   quvex_library(sales WIDGETS LINKS basedata)     every source below the folder, except tests/
#   quvex_program(update WIDGETS SOURCES main.cpp LINKS updater)
#   quvex_tests(sales WIDGETS LINKS test_clerk)     tests/*.cpp become the program sales_tests
#
# WIDGETS links Qt Widgets and uses its precompiled header; without it a target gets Qt Core alone.
# FOLDERS takes the sources of the named sub-folders only, SOURCES names files, and EXCEPT leaves out the paths that
# match its regular expressions.

include(GoogleTest)

function(quvex_add_folders)
    foreach(folder IN LISTS ARGN)
        file(GLOB present CONFIGURE_DEPENDS ${folder}/CMakeLists.txt)
        if(present)
            add_subdirectory(${folder})
        endif()
    endforeach()
endfunction()

# Precompiles HEADERS once for all targets of one kind.
function(_quvex_precompiled name)
    cmake_parse_arguments(ARG "" "" "HEADERS;LINKS" ${ARGN})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} STATIC ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

set(_standard <algorithm> <functional> <map> <memory> <optional> <span> <unordered_map> <variant> <vector>)
set(_core <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject>
    <QMap> <QObject> <QPointer> <QRegularExpression> <QSet> <QStringList> <QTimer> <QVariant>)
set(_widgets <QAction> <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDateTimeEdit> <QDialog> <QKeyEvent> <QLabel>
    <QLineEdit> <QMenu> <QPainter> <QPlainTextEdit> <QPushButton> <QRadioButton> <QTabWidget> <QToolButton> <QWidget>)
_quvex_precompiled(precompiled_core HEADERS ${_standard} ${_core} LINKS Qt6::Core)
_quvex_precompiled(precompiled_widgets HEADERS ${_standard} ${_core} ${_widgets} LINKS Qt6::Widgets)
_quvex_precompiled(precompiled_tests HEADERS ${_standard} ${_core} ${_widgets} <gmock/gmock.h>
    LINKS Qt6::Widgets GTest::gmock)
# A test's own code takes longer to optimise than to run.
target_compile_options(precompiled_tests PRIVATE -O0)

function(_quvex_fill target precompiled)
    cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;FOLDERS;EXCEPT;LINKS" ${ARGN})
    if(NOT ARG_SOURCES AND NOT ARG_FOLDERS)
        set(ARG_FOLDERS .)
    endif()
    set(sources ${ARG_SOURCES})
    foreach(folder IN LISTS ARG_FOLDERS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
            ${folder}/*.cpp ${folder}/*.h ${folder}/*.qrc)
        if(NOT folder STREQUAL tests)
            list(FILTER found EXCLUDE REGEX "(^|/)tests/")
        endif()
        foreach(pattern IN LISTS ARG_EXCEPT)
            list(FILTER found EXCLUDE REGEX ${pattern})
        endforeach()
        list(APPEND sources ${found})
    endforeach()
    target_sources(${target} PRIVATE ${sources})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS} $<IF:$<BOOL:${ARG_WIDGETS}>,Qt6::Widgets,Qt6::Core>)
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON AUTOGEN_ORIGIN_DEPENDS OFF)

    if(NOT ARG_WIDGETS)
        set(precompiled precompiled_core)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${precompiled})
    if(precompiled STREQUAL precompiled_tests)
        target_compile_options(${target} PRIVATE -O0)
    endif()
endfunction()

function(quvex_library name)
    add_library(${name} STATIC)
    _quvex_fill(${name} precompiled_widgets ${ARGN})
endfunction()

function(quvex_program name)
    add_executable(${name})
    _quvex_fill(${name} precompiled_widgets ${ARGN})
endfunction()

# Tests the library `name`. Its main() makes a QApplication with WIDGETS, else a QCoreApplication.
function(quvex_tests name)
    cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;FOLDERS;EXCEPT;LINKS" ${ARGN})
    if(NOT ARG_SOURCES AND NOT ARG_FOLDERS)
        list(APPEND ARGN FOLDERS tests)
    endif()
    add_executable(${name}_tests)
    _quvex_fill(${name}_tests precompiled_tests ${ARGN})
    target_link_libraries(${name}_tests PUBLIC
        $<TARGET_NAME_IF_EXISTS:${name}> $<IF:$<BOOL:${ARG_WIDGETS}>,test_main_widgets,test_main_core>)
    gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 300)
endfunction()
