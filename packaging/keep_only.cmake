# cmake -DDIR=FOLDER -DKEEP=FILE;FILE... -P keep_only.cmake
# Removes every entry of FOLDER that is not one of the KEEP files.
cmake_minimum_required(VERSION 3.25)
file(GLOB entries LIST_DIRECTORIES true "${DIR}/*")
foreach(entry IN LISTS entries)
    if(NOT entry IN_LIST KEEP)
        file(REMOVE_RECURSE "${entry}")
    endif()
endforeach()
