# One static library per source folder.
#   orbisca_library(<name> LAYER <core|widgets> [RESOURCES <files>])
# The library takes every .cpp and .h of the folder whose CMakeLists.txt calls it (not of its
# subfolders, which are libraries of their own), so a new file joins the library of the folder it
# is put in. The folder is its one include folder; what it links it names itself, PUBLIC where its
# headers include the other library, PRIVATE otherwise.
# The core layer (everything below the windows) builds on QtCore and QtGui alone: its folders are
# searched for QtWidgets includes and its libraries are linked whole into a program without
# QtWidgets (tests/layers), and the widget layer may link it but never the other way round.
function(orbisca_library name)
  cmake_parse_arguments(L "" "LAYER" "RESOURCES" ${ARGN})
  if(NOT L_LAYER MATCHES "^(core|widgets)$")
    message(FATAL_ERROR "orbisca_library(${name}): LAYER core or LAYER widgets")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/*.inc)
  add_library(${name} STATIC ${sources} ${L_RESOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(TARGET ${name} PROPERTY ORBISCA_LAYER ${L_LAYER})
  set_property(GLOBAL APPEND PROPERTY ORBISCA_LIBRARIES ${name})
  if(L_LAYER STREQUAL "core")
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
    set_property(GLOBAL APPEND PROPERTY ORBISCA_CORE_LIBRARIES ${name})
    set_property(GLOBAL APPEND PROPERTY ORBISCA_CORE_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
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
