# Copies every file of the installer's file table into the installer's folder under the
# table's name. Run with -DPROGRAM_DIR, -DSETUP_DIR and -DSETTINGS_FILE.

# table name and the folder of the program folder it is taken from
set(files
  freq1.dat data freq2.dat data freq3.dat data freq4.dat data freq5.dat data freq6.dat data
  freq7.dat data freq8.dat data freq9.dat data 2code.dat data 3code.dat data
  log1.log log sample1.log log sample2.log log
  map1.map map world.map map sample1.map map sample2.map map
  map1.bmp map world.bmp map sample1.bmp map sample2.bmp map
  airdata.dbf . airport.dbf . routes.dbf . selcal.dbf . world.wdb . kestro.hlp . kestro .
  alert.wav . file_id.diz . features.txt . readme.txt . kestrohelp .)

file(MAKE_DIRECTORY ${SETUP_DIR})
file(COPY_FILE ${SETTINGS_FILE} ${SETUP_DIR}/kestro.ini ONLY_IF_DIFFERENT)
while(files)
  list(POP_FRONT files name folder)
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
  if(found)
    file(COPY_FILE ${found} ${SETUP_DIR}/${name} ONLY_IF_DIFFERENT)
  else()
    message(WARNING "The installer's folder lacks ${name}: ${PROGRAM_DIR}/${folder} has no such file")
  endif()
endwhile()
