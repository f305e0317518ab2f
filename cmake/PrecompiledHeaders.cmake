# Precompiled headers: most of the compile time of a source using Qt goes
# into reading the same Qt and standard headers again. Each kind of target
# reuses one precompiled header, built once per build tree:
#   quintara_pch_widgets  Qt Core, Gui and Widgets (every target on Qt Widgets)
#   quintara_pch_gui      Qt Core and Gui (the drawing and the artwork generator)
#   quintara_pch_qtcore   Qt Core (the settings, the history store ...)
#   quintara_pch_gtest    GoogleTest (the Qt-free core's tests)
#   quintara_pch_std      the standard library (the Qt-free core)
# A target reuses the header whose compile flags it shares: the same Qt
# modules, position independence and GoogleTest's definitions. GCC refuses a
# precompiled header built with other flags (-Winvalid-pch says so) and reads
# the headers themselves instead, so a target sorted wrong builds slower, not
# wrong.
#
# QUINTARA_PRECOMPILED_HEADERS=OFF builds without them, e.g. to check that
# each source includes what it uses.
option(QUINTARA_PRECOMPILED_HEADERS "Build with precompiled headers" ON)
if(QUINTARA_PRECOMPILED_HEADERS)
  add_compile_options(-Winvalid-pch)
  # ccache caches a source built with a precompiled header only when told
  # that the header's macros and __TIME__ may be taken as they are.
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "(^|/)ccache$")
    set(sloppiness "$ENV{CCACHE_SLOPPINESS}")
    list(APPEND sloppiness pch_defines time_macros)
    list(JOIN sloppiness "," sloppiness)
    set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_SLOPPINESS=${sloppiness}" ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endif()

set(QUINTARA_PCH_STD
  <algorithm> <array> <atomic> <cmath> <cstdint> <functional> <map> <memory>
  <optional> <span> <stdexcept> <string> <string_view> <utility> <vector>)
set(QUINTARA_PCH_QTCORE
  <QByteArray> <QCoreApplication> <QDir> <QElapsedTimer> <QEvent> <QEventLoop>
  <QFile> <QFileInfo> <QHash> <QList> <QMetaObject> <QObject> <QPointer>
  <QSettings> <QStandardPaths> <QString> <QStringList> <QTemporaryDir> <QTimer>
  <QVariant>)
set(QUINTARA_PCH_QTGUI
  <QColor> <QFont> <QGuiApplication> <QIcon> <QImage> <QKeyEvent> <QKeySequence>
  <QPainter> <QPainterPath> <QPixmap>)
set(QUINTARA_PCH_QTWIDGETS
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHBoxLayout> <QLabel>
  <QLineEdit> <QMessageBox> <QPushButton> <QTableWidget> <QVBoxLayout> <QWidget>)

# The targets linked to target, directly or through others.
function(quintara_linked_targets target out)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    get_target_property(type ${current} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      # Imported targets of a folder's find_package are seen only there:
      # these are known by name.
      if(link MATCHES "^(Qt6|GTest)::" AND NOT link IN_LIST seen)
        list(APPEND seen ${link})
      elseif(TARGET "${link}" AND NOT link IN_LIST seen)
        get_target_property(aliased ${link} ALIASED_TARGET)
        if(aliased)
          set(link ${aliased})
        endif()
        if(NOT link IN_LIST seen)
          list(APPEND seen ${link})
          list(APPEND queue ${link})
        endif()
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Every target defined under dir and its subfolders.
function(quintara_targets_under dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    quintara_targets_under(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(quintara_pch_provider name)
  cmake_parse_arguments(ARG "" "" "HEADERS;LINK" ${ARGN})
  set(source "${PROJECT_BINARY_DIR}/pch/${name}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "// The precompiled header ${name} is built with this source's flags.\n")
  add_library(${name} OBJECT "${source}")
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# Gives every target of the project that compiles C++ the precompiled
# header of its kind. Called once every folder is read.
function(quintara_precompile_headers)
  if(NOT QUINTARA_PRECOMPILED_HEADERS)
    return()
  endif()
  quintara_targets_under(${PROJECT_SOURCE_DIR} targets)
  set(used)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    if(NOT sources)
      continue()
    endif()
    quintara_linked_targets(${target} linked)
    get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
    set(qt_modules ${linked})
    list(FILTER qt_modules INCLUDE REGEX "^Qt6::")
    list(TRANSFORM qt_modules REPLACE "^Qt6::" "")
    if(qt_modules MATCHES "(^|;)(Widgets|Charts|PrintSupport|SvgWidgets)(;|$)")
      set(kind widgets)
    elseif(qt_modules MATCHES "(^|;)(Gui|Svg)(;|$)")
      set(kind gui)
    elseif(qt_modules)
      set(kind qtcore)
    elseif(pic OR type MATCHES "^(SHARED_LIBRARY|MODULE_LIBRARY)$")
      continue()  # position-independent without Qt: none of the headers fits
    elseif("GTest::gtest" IN_LIST linked OR "GTest::gtest_main" IN_LIST linked)
      set(kind gtest)
    else()
      set(kind std)
    endif()
    list(APPEND used ${kind})
    set_property(GLOBAL APPEND PROPERTY QUINTARA_PCH_USERS_${kind} ${target})
  endforeach()

  list(REMOVE_DUPLICATES used)
  if(used MATCHES "widgets|gui|qtcore")
    find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
  endif()
  foreach(kind IN LISTS used)
    if(kind STREQUAL "widgets")
      quintara_pch_provider(quintara_pch_widgets LINK Qt6::Widgets
        HEADERS ${QUINTARA_PCH_STD} ${QUINTARA_PCH_QTCORE} ${QUINTARA_PCH_QTGUI} ${QUINTARA_PCH_QTWIDGETS})
    elseif(kind STREQUAL "gui")
      quintara_pch_provider(quintara_pch_gui LINK Qt6::Gui
        HEADERS ${QUINTARA_PCH_STD} ${QUINTARA_PCH_QTCORE} ${QUINTARA_PCH_QTGUI})
    elseif(kind STREQUAL "qtcore")
      quintara_pch_provider(quintara_pch_qtcore LINK Qt6::Core
        HEADERS ${QUINTARA_PCH_STD} ${QUINTARA_PCH_QTCORE})
    elseif(kind STREQUAL "gtest")
      quintara_pch_provider(quintara_pch_gtest LINK GTest::gtest
        HEADERS ${QUINTARA_PCH_STD} <gtest/gtest.h>)
    else()
      quintara_pch_provider(quintara_pch_std HEADERS ${QUINTARA_PCH_STD})
    endif()
    get_property(users GLOBAL PROPERTY QUINTARA_PCH_USERS_${kind})
    foreach(target IN LISTS users)
      target_precompile_headers(${target} REUSE_FROM quintara_pch_${kind})
    endforeach()
  endforeach()
endfunction()
