# The tests' own code is compiled without debug information where the build
# asks for it (a package build's -g is for the -dbgsym of the programs it
# installs): a failing test names its file and line itself, and the debug
# information is a large part of a test file's compile. The sanitizer tree
# keeps its line tables, which its reports name.
function(dotsmith_tests_without_debug_info directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE" OR type MATCHES "^(STATIC|OBJECT)_LIBRARY$")
      target_compile_options(${target} PRIVATE -g0)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    dotsmith_tests_without_debug_info(${subdirectory})
  endforeach()
endfunction()
