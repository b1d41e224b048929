# cmake -P: writes OUT/sw.js from TEMPLATE. FILES (a list) are what it caches;
# the build's name is a hash of them, so that every change makes a new cache.
set(hashes "")
set(names "'./'")
foreach(f IN LISTS FILES)
  file(SHA256 ${OUT}/${f} h)
  string(APPEND hashes "${f} ${h}\n")
  string(APPEND names ", '${f}'")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 MG_WEB_BUILD)
set(MG_WEB_FILES "${names}")
configure_file(${TEMPLATE} ${OUT}/sw.js @ONLY)
