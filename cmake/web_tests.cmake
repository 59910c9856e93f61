# Browser builds only: the storage contract of the unit tests compiled against the browser's
# local storage, with the page that runs it, in <build>/web-tests/ (tests/browser/storage_test.mjs
# plays it in chromium; tools/test-web.sh builds the target storage-contract-web).
add_executable(storage-contract-web ${CMAKE_SOURCE_DIR}/tests/browser/storage_contract_main.cpp
                                    ${CMAKE_SOURCE_DIR}/tests/unit/storage/storage_contract.cpp
                                    ${CMAKE_SOURCE_DIR}/app/browser/local_storage.cpp)
target_link_libraries(storage-contract-web PRIVATE tr_platform)
tr_layers(storage-contract-web PRIVATE app tests)
set_target_properties(storage-contract-web PROPERTIES OUTPUT_NAME storage_contract SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web-tests)
target_link_options(storage-contract-web PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8")
add_custom_command(TARGET storage-contract-web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/tests/browser/storage_contract.html
          ${CMAKE_BINARY_DIR}/web-tests/storage_contract.html)
set_property(TARGET storage-contract-web APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_SOURCE_DIR}/tests/browser/storage_contract.html)
