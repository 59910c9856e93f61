# Run after the browser build (cmake -P): makes the page's folder DIR a bundle that can be served
# and kept offline:
#   bundle.js   the size of every file, for the page's download bar;
#   sw.js       the service worker, from web/sw.template.js, with the list of every file under DIR
#               (whatever the build put there: code, artwork, icons, pages) and a hash of them all;
#   *.gz, *.br  precompressed copies beside each file, for a server that sends them as they are
#               (.br only when BROTLI names Debian's brotli).
# Arguments: -DDIR=... -DTEMPLATE=... [-DGZIP=...] [-DBROTLI=...]
file(GLOB_RECURSE all RELATIVE ${DIR} ${DIR}/*)
list(FILTER all EXCLUDE REGEX "(\\.gz|\\.br)$")
list(REMOVE_ITEM all sw.js bundle.js)
list(SORT all)

set(sizes "")
set(list "")
set(sums "")
foreach(f ${all})
  file(SIZE ${DIR}/${f} size)
  file(SHA256 ${DIR}/${f} sum)
  string(APPEND sizes "\"${f}\":${size},")
  string(APPEND list "\"${f}\",")
  string(APPEND sums "${f} ${sum}\n")
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING ${version} 0 16 version)
string(REGEX REPLACE ",$" "" sizes "${sizes}")

set(bundle "// Written by the build: the files of this page and their sizes.\nself.trBundle = {\"version\":\"${version}\",\"sizes\":{${sizes}}};\n")
file(WRITE ${DIR}/bundle.js.new "${bundle}")
file(COPY_FILE ${DIR}/bundle.js.new ${DIR}/bundle.js ONLY_IF_DIFFERENT)
file(REMOVE ${DIR}/bundle.js.new)

file(READ ${TEMPLATE} worker)
set(worker "const BUNDLE = {\"version\":\"${version}\",\"files\":[\"./\",\"bundle.js\",${list}]};\n${worker}")
string(REGEX REPLACE ",\\]" "]" worker "${worker}")
file(WRITE ${DIR}/sw.js.new "${worker}")
file(COPY_FILE ${DIR}/sw.js.new ${DIR}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${DIR}/sw.js.new)

# A copy is made again only when its file has changed since (the tools give it the file's time);
# a stale copy that cannot be made again is removed, or the server would send the old contents.
foreach(f ${all} bundle.js sw.js)
  set(small FALSE)
  file(SIZE ${DIR}/${f} size)
  if(f MATCHES "\\.(png|jpg|webp)$" OR size LESS 512)
    set(small TRUE)
  endif()
  foreach(kind gz br)
    set(copy ${DIR}/${f}.${kind})
    if(EXISTS ${copy} AND ${copy} IS_NEWER_THAN ${DIR}/${f})
      continue()
    endif()
    file(REMOVE ${copy})
    if(small)
      continue()
    endif()
    if(kind STREQUAL "gz" AND GZIP)
      execute_process(COMMAND ${GZIP} -9 -n -k -f ${DIR}/${f} RESULT_VARIABLE rc)
    elseif(kind STREQUAL "br" AND BROTLI)
      execute_process(COMMAND ${BROTLI} -q 11 -k -f ${DIR}/${f} RESULT_VARIABLE rc)
    else()
      continue()
    endif()
    if(rc)
      file(REMOVE ${copy})
      message(FATAL_ERROR "web bundle: could not compress ${f} (${kind})")
    endif()
  endforeach()
endforeach()
