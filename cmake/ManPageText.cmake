# Renders a man page as plain text for a system without man, with CR LF line ends:
#   cmake -DGROFF=/usr/bin/groff -DPAGE=tiral-score.1 -DOUTPUT=tiral-score.txt -P ManPageText.cmake
# Plain ASCII out (groff's hyphens and bullets as - and o, which every Windows editor and font
# shows), without bold, underline or colour sequences, which an editor would show as stray
# characters.
execute_process(
  COMMAND ${GROFF} -Kutf8 -t -man -Tascii -P-cbou -rLL=78n ${PAGE}
  OUTPUT_VARIABLE text
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "groff could not render ${PAGE} (${result}):\n${errors}")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
