# vexlor_add_form_files(TARGET file.dfm ...)
# Compiles form files into a program: a generated source registers each file's text under its
# path (relative to the source tree) at program start, so forms find their layout by class name.
# For a library target the generated object is linked straight into every program that links
# the library, so the registration is never dropped by the linker.
#
# The same file, run in script mode, writes the generated source.

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED VEXLOR_FORM_OUTPUT)
  set(content "// Generated from form files; do not edit.\n#include \"platform/vcl/FormFile.h\"\n\nnamespace {\n")
  set(index 0)
  foreach(pair IN LISTS VEXLOR_FORM_FILES)
    string(REPLACE "|" ";" parts "${pair}")
    list(GET parts 0 path)
    list(GET parts 1 name)
    file(READ "${path}" text)
    if(text MATCHES "\\)vxform\"")
      message(FATAL_ERROR "${name}: the text must not contain )vxform\"")
    endif()
    string(APPEND content "const char* const form${index} = R\"vxform(${text})vxform\";\n")
    math(EXPR index "${index} + 1")
  endforeach()
  string(APPEND content "\nconst bool registered = [] {\n")
  set(index 0)
  foreach(pair IN LISTS VEXLOR_FORM_FILES)
    string(REPLACE "|" ";" parts "${pair}")
    list(GET parts 1 name)
    string(APPEND content "    vcl::RegisterFormFile(\"${name}\", form${index});\n")
    math(EXPR index "${index} + 1")
  endforeach()
  string(APPEND content "    return true;\n}();\n\n} // namespace\n")
  file(WRITE "${VEXLOR_FORM_OUTPUT}.tmp" "${content}")
  file(COPY_FILE "${VEXLOR_FORM_OUTPUT}.tmp" "${VEXLOR_FORM_OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${VEXLOR_FORM_OUTPUT}.tmp")
  return()
endif()

function(vexlor_add_form_files target)
  set(pairs "")
  set(paths "")
  foreach(file IN LISTS ARGN)
    get_filename_component(path ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${path})
    list(APPEND pairs "${path}|${name}")
    list(APPEND paths ${path})
  endforeach()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_forms.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} "-DVEXLOR_FORM_OUTPUT=${output}" "-DVEXLOR_FORM_FILES=${pairs}"
            -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    DEPENDS ${paths} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    COMMENT "Compiling the form files of ${target}"
    VERBATIM)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_sources(${target} PRIVATE ${output})
  else()
    add_library(${target}_forms OBJECT ${output})
    target_link_libraries(${target}_forms PRIVATE vx_vcl)
    target_link_libraries(${target} INTERFACE $<TARGET_OBJECTS:${target}_forms>)
    add_dependencies(${target} ${target}_forms)
  endif()
endfunction()
