# Copies every file of the installer's file table into the installer's folder under the
# table's name. Run with -DFILE_TABLE, -DPROGRAM_DIR, -DSETUP_DIR and -DSETTINGS_FILE.
include(${CMAKE_CURRENT_LIST_DIR}/ReadFileTable.cmake)
read_file_table(${FILE_TABLE})

file(MAKE_DIRECTORY ${SETUP_DIR})
foreach(name folder IN ZIP_LISTS FILE_TABLE_NAMES FILE_TABLE_FOLDERS)
  if(name STREQUAL "-")
    continue()
  endif()
  # The settings file comes from the sources; the others from the same folder of the
  # program folder as they go to.
  if(folder STREQUAL "config")
    set(found ${SETTINGS_FILE})
  else()
    # The program folder spells some names in capitals (AIRDATA.DBF, WORLD.wdb).
    file(GLOB candidates LIST_DIRECTORIES false ${PROGRAM_DIR}/${folder}/*)
    set(found "")
    foreach(candidate ${candidates})
      get_filename_component(candidate_name ${candidate} NAME)
      string(TOLOWER "${candidate_name}" lower)
      if(lower STREQUAL name)
        set(found ${candidate})
      endif()
    endforeach()
  endif()
  if(found)
    file(COPY_FILE ${found} ${SETUP_DIR}/${name} ONLY_IF_DIFFERENT)
  else()
    message(WARNING "The installer's folder lacks ${name}: ${PROGRAM_DIR}/${folder} has no such file")
  endif()
endforeach()
