# The layer of a source folder, by its name alone: a folder named widgets or windows, and
# src/app, hold the widget layer; every other folder under src/ is core. The build (the
# libraries' layers, the link check) and the include check both ask here, so a new folder is
# checked by its name.
function(orbisca_layer_of root dir out)
  get_filename_component(leaf ${dir} NAME)
  file(RELATIVE_PATH rel ${root}/src ${dir})
  if(leaf MATCHES "^(widgets|windows)$" OR rel STREQUAL "app")
    set(${out} widgets PARENT_SCOPE)
  else()
    set(${out} core PARENT_SCOPE)
  endif()
endfunction()

# The source files of the core folders under root/src.
function(orbisca_core_files root out)
  file(GLOB_RECURSE files ${root}/src/*.cpp ${root}/src/*.h ${root}/src/*.inc)
  set(core)
  foreach(f IN LISTS files)
    get_filename_component(d ${f} DIRECTORY)
    orbisca_layer_of(${root} ${d} layer)
    if(layer STREQUAL "core")
      list(APPEND core ${f})
    endif()
  endforeach()
  set(${out} ${core} PARENT_SCOPE)
endfunction()
