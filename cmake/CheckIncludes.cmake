# The include rules of the layers, run as a build step and as a test:
#   cmake -DCONFIG=<file> -P CheckIncludes.cmake
# CONFIG sets SOURCE_DIR, WIDGET_HEADER_DIRS (the header folders of QtWidgets and the modules
# built on it), GUI_HEADER_DIRS (QtCore's and QtGui's, whose names are no widgets even where a
# widget module repeats them) and STAMP. The core folders are those OrbiscaLayers.cmake names.
# 1. No file of a core folder includes a widget header: <QtWidgets/…>, <QtWidgets>, a class
#    name such as <QWidget> or a file name such as <qwidget.h> of those modules, also under a
#    longer path (<qt6/QtWidgets/QWidget>).
# 2. No file of src/, tests/, bench/ or fuzz/ includes an absolute path, a path with ".." or a
#    path through a source folder (<widgets/Messages.h>): a library, test or benchmark reaches
#    a library only through the include folder of the library it links.
cmake_minimum_required(VERSION 3.25)
include(${CONFIG})

set(widget_names)
set(widget_modules)
foreach(dir IN LISTS WIDGET_HEADER_DIRS)
  file(GLOB names RELATIVE ${dir} ${dir}/*)
  list(APPEND widget_names ${names})
  get_filename_component(module ${dir} NAME)
  list(APPEND widget_modules ${module})
endforeach()
foreach(dir IN LISTS GUI_HEADER_DIRS)
  file(GLOB names RELATIVE ${dir} ${dir}/*)
  if(names)
    list(REMOVE_ITEM widget_names ${names})
  endif()
endforeach()
if(NOT widget_names)
  message(FATAL_ERROR "No QtWidgets headers found in ${WIDGET_HEADER_DIRS}")
endif()

file(GLOB_RECURSE source_dirs LIST_DIRECTORIES true ${SOURCE_DIR}/src/*)
list(FILTER source_dirs INCLUDE REGEX ".")
set(folder_names)
foreach(d IN LISTS source_dirs)
  if(IS_DIRECTORY ${d})
    get_filename_component(n ${d} NAME)
    list(APPEND folder_names ${n})
  endif()
endforeach()

# The files of the core folders, by the folders' names.
include(${CMAKE_CURRENT_LIST_DIR}/OrbiscaLayers.cmake)
orbisca_core_files(${SOURCE_DIR} core_files)

set(faults)
foreach(top src tests bench fuzz)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${top}/*.cpp ${SOURCE_DIR}/${top}/*.h ${SOURCE_DIR}/${top}/*.inc)
  foreach(f IN LISTS files)
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
    # One list item a line: what CMake's lists would split on or group by goes first.
    file(READ ${f} text)
    string(REGEX REPLACE "[][;\\]" " " text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(n 0)
    foreach(line IN LISTS lines)
      math(EXPR n "${n} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        continue()
      endif()
      set(path ${CMAKE_MATCH_1})
      string(REGEX REPLACE "/.*$" "" first "${path}")
      string(REGEX REPLACE "^.*/" "" last "${path}")
      string(REPLACE "/" ";" components "${path}")
      set(widget FALSE)
      foreach(c IN LISTS components)
        if(c IN_LIST widget_modules)
          set(widget TRUE)
        endif()
      endforeach()
      if(f IN_LIST core_files AND (widget OR last IN_LIST widget_names))
        list(APPEND faults "${rel}:${n}: <${path}> is a widget header, and this library is below the windows")
      endif()
      if(IS_ABSOLUTE "${path}")
        list(APPEND faults "${rel}:${n}: \"${path}\" is an absolute path: include through the library or package that holds it")
      elseif(path MATCHES "(^|/)\\.\\.(/|$)")
        list(APPEND faults "${rel}:${n}: \"${path}\" reaches another folder by a relative path: link its library and include the bare name")
      elseif(NOT first STREQUAL path AND first IN_LIST folder_names)
        list(APPEND faults "${rel}:${n}: \"${path}\" reaches into a source folder: link its library and include the bare name")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Include rules of the layers broken:\n${text}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
