# Renders a man page as plain text for a system without man, with CR LF line ends:
#   cmake -DGROFF=/usr/bin/groff -DPAGE=tiral-score.1 -DOUTPUT=tiral-score.txt -P ManPageText.cmake
# Plain ASCII out (groff's hyphens, quotes and bullets as -, " and o, which every Windows editor
# and font shows), without bold, underline or colour sequences, which an editor would show as
# stray characters. Letters outside ASCII (the menu's "öffnen") stay: such a text is UTF-8 and
# starts with a byte-order mark, by which every Windows editor knows it.
execute_process(
  COMMAND ${GROFF} -Kutf8 -t -man -Tutf8 -P-cbou -rLL=78n ${PAGE}
  OUTPUT_VARIABLE text
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "groff could not render ${PAGE} (${result}):\n${errors}")
endif()
foreach(pair "‐;-" "−;-" "–;-" "“;\"" "”;\"" "‘;'" "’;'" "•;o")
  list(GET pair 0 typographic)
  list(GET pair 1 plain)
  string(REPLACE "${typographic}" "${plain}" text "${text}")
endforeach()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
if(NOT text MATCHES "^[\t\r\n -~]*$")
  string(ASCII 239 187 191 byte_order_mark)
  string(PREPEND text "${byte_order_mark}")
endif()
file(WRITE ${OUTPUT} "${text}")
