# One GoogleTest program per test folder, from every .cpp of the folder:
#   orbisca_test_program(<name> MAIN <GuiTestMain|GuiAppMain|TestMain> LIBS <libraries>
#     [INCLUDES <test folders whose helpers it uses>] [DEFINITIONS <definitions>])
# GuiTestMain makes the application object of the windows (message boxes silent), GuiAppMain
# a plain GUI application for the layers below the widgets, TestMain no application object.
# Each takes the session's locale as the program does. A program names every library whose
# headers it includes; the golden pictures of a folder are in its golden/. Every program takes
# the printers of the Qt values (QtPrinters.h, included first into each of its files), so a
# failing check shows the texts and dates it compared.
function(orbisca_test_program name)
  cmake_parse_arguments(T "" "MAIN" "LIBS;INCLUDES;DEFINITIONS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/QtPrinters.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/${T_MAIN}.cpp)
  target_compile_options(${name} PRIVATE -include QtPrinters.h)
  target_link_libraries(${name} PRIVATE Qt6::Core)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support ${CMAKE_CURRENT_SOURCE_DIR} ${T_INCLUDES})
  target_compile_definitions(${name} PRIVATE ORBISCA_SOURCE_DATA="${CMAKE_SOURCE_DIR}/data"
    ORBISCA_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/golden" ${T_DEFINITIONS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest)
  add_dependencies(${name} orbisca_data)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
