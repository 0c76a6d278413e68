# Run by the build: makes a key pair in KEYS unless one is there, and writes its public key to HEADER.
if(NOT EXISTS ${KEYS}/secret.key)
  execute_process(COMMAND ${PACKER} keygen ${KEYS} COMMAND_ERROR_IS_FATAL ANY)
endif()
file(STRINGS ${KEYS}/public.key key)
file(WRITE ${HEADER}
  "#pragma once\nnamespace fm {\ninline constexpr char kPackagePublicKey[] = \"${key}\";\n}\n")
