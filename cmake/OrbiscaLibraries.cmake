# One static library per source folder.
#   orbisca_library(<name> [RESOURCES <files>])
# The library takes every .cpp and .h of the folder whose CMakeLists.txt calls it (not of its
# subfolders, which are libraries of their own), so a new file joins the library of the folder it
# is put in. Its name is its path below src/ with "_" for "/" (src/calendars/windows is
# calendars_windows). The folder is its one include folder; what it links it names itself, PUBLIC
# where its headers include the other library, PRIVATE otherwise.
# The layer is the folder's: a folder named widgets or windows, and src/app, holds the widget
# layer; every other folder under src/ is core. The core layer (everything below the windows)
# builds on QtCore and QtGui alone: its folders are searched for QtWidgets includes and its
# libraries are linked whole into a program without QtWidgets (tests/layers), and the widget layer
# may link it but never the other way round.
include(${CMAKE_CURRENT_LIST_DIR}/OrbiscaLayers.cmake)

function(orbisca_library name)
  cmake_parse_arguments(L "" "" "RESOURCES" ${ARGN})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" expected "${rel}")
  if(NOT name STREQUAL expected)
    message(FATAL_ERROR "the library of src/${rel} is named ${expected}, not ${name}")
  endif()
  orbisca_layer_of(${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR} layer)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/*.inc)
  add_library(${name} STATIC ${sources} ${L_RESOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(TARGET ${name} PROPERTY ORBISCA_LAYER ${layer})
  set_property(GLOBAL APPEND PROPERTY ORBISCA_LIBRARIES ${name})
  if(layer STREQUAL "core")
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
    set_property(GLOBAL APPEND PROPERTY ORBISCA_CORE_LIBRARIES ${name})
  endif()
endfunction()

# The Qt modules that are built on QtWidgets: none of them may reach the core layer.
set(ORBISCA_WIDGET_MODULES Widgets Charts PrintSupport)

# At the end of the configuration: a core library links only core libraries and no Qt module
# built on QtWidgets, directly or through the libraries it links.
function(orbisca_check_core_links)
  get_property(core GLOBAL PROPERTY ORBISCA_CORE_LIBRARIES)
  set(refused)
  foreach(m IN LISTS ORBISCA_WIDGET_MODULES)
    list(APPEND refused Qt6::${m} Qt::${m})
  endforeach()
  foreach(lib IN LISTS core)
    get_target_property(links ${lib} LINK_LIBRARIES)
    get_target_property(iface ${lib} INTERFACE_LINK_LIBRARIES)
    foreach(dep IN LISTS links iface)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
      if(NOT dep OR dep MATCHES "-NOTFOUND$")
        continue()
      endif()
      if(dep IN_LIST refused)
        message(FATAL_ERROR "${lib} is below the windows and must not link ${dep}")
      endif()
      if(TARGET ${dep})
        get_target_property(layer ${dep} ORBISCA_LAYER)
        if(layer STREQUAL "widgets")
          message(FATAL_ERROR "${lib} is below the windows and must not link the widget library ${dep}")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()
