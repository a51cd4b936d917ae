# One GoogleTest program: orbisca_test_program(<name> MAIN <GuiTestMain|GuiAppMain>
#   SOURCES <files> LIBS <libraries>). GuiTestMain makes the application object of the windows
# (message boxes silent), GuiAppMain a plain GUI application for the layers below the widgets.
# A program links only the libraries it names and the layers under them.
function(orbisca_test_program name)
  cmake_parse_arguments(T "" "MAIN" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/${T_MAIN}.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE ORBISCA_SOURCE_DATA="${CMAKE_SOURCE_DIR}/data"
    ORBISCA_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/golden")
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest)
  add_dependencies(${name} orbisca_data)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# The test files of a folder that test the computations alone, and the rest.
function(orbisca_split_tests calc_out rest_out)
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(calc)
  foreach(name IN LISTS ARGN)
    list(APPEND calc ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  endforeach()
  list(REMOVE_ITEM all ${calc})
  set(${calc_out} ${calc} PARENT_SCOPE)
  set(${rest_out} ${all} PARENT_SCOPE)
endfunction()
