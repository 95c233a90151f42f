# Writes a C++ source that holds files as data: cmake -DOUTPUT=file.cpp -DNAMESPACE=ns
# -DFILES="a;b" -P EmbedFiles.cmake. The source defines ns::WebFiles(), the files by their names
# (without folders) in the order given, as declared in vexlctl/serve/WebFiles.h.
set(body "")
set(table "")
set(index 0)
foreach(path IN LISTS FILES)
  get_filename_component(name "${path}" NAME)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND body "constexpr char File${index}[] = {${bytes} 0};\n")
  string(APPEND table "    {\"${name}\", std::string_view(File${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
set(text "// Generated from the files of the mixer page; do not edit.\n#include \"WebFiles.h\"\n\n")
string(APPEND text "namespace ${NAMESPACE} {\n\nnamespace {\n\n${body}\n")
string(APPEND text "constexpr TWebFile Files[] = {\n${table}};\n\n} // namespace\n\n")
string(APPEND text "std::span<const TWebFile> WebFiles() {\n    return Files;\n}\n\n} // namespace ${NAMESPACE}\n")
# Written only when it changed, so that nothing is compiled again for nothing.
file(WRITE "${OUTPUT}.new" "${text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
