# Writes a UTF-8 text file for Windows editors: CR LF line ends, and a byte-order mark when it
# holds letters outside ASCII, by which every Windows editor knows UTF-8.
#   cmake -DINPUT=window.md -DOUTPUT=manual/window.md -P WindowsText.cmake
file(READ ${INPUT} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
if(NOT text MATCHES "^[\t\r\n -~]*$")
  string(ASCII 239 187 191 byte_order_mark)
  string(PREPEND text "${byte_order_mark}")
endif()
file(WRITE ${OUTPUT} "${text}")
