# SPDX-License-Identifier: GPL-3.0-or-later
# The program's own recordings, generated at build time into <build>/Zasoby:
# one wave file per distinct command and statement text of the catalogue,
# spoken by espeak-ng and named "<text>wav" (every text ends in a full stop),
# plus the two reward sounds "oklaski.wav" and "tada.wav" made with sox; all
# of them at one loudness, and byte for byte the same on every build.
#
# The texts come from tools/recordings.txt; test_recordings checks that list
# against the catalogue, so the two cannot drift apart. Each file is made only
# when it is missing or older than what makes it: the script, the voice
# settings, the list and this file; so an existing build folder (and, through
# its links, the installed per-user folder) gets new recordings once the
# voice changes.

set(ZIRBEL_RECORDING_TEXTS ${CMAKE_SOURCE_DIR}/tools/recordings.txt)
set(ZIRBEL_SPEECH_MAKERS ${CMAKE_SOURCE_DIR}/tools/speak.sh ${CMAKE_SOURCE_DIR}/tools/voice.conf
                         ${CMAKE_SOURCE_DIR}/tools/loudness.sh ${ZIRBEL_RECORDING_TEXTS} ${CMAKE_CURRENT_LIST_FILE})
# The rewards are made as loud as the speech: the level is in voice.conf.
set(ZIRBEL_REWARD_MAKERS ${CMAKE_SOURCE_DIR}/tools/make_reward.sh ${CMAKE_SOURCE_DIR}/tools/voice.conf
                         ${CMAKE_SOURCE_DIR}/tools/loudness.sh ${CMAKE_CURRENT_LIST_FILE})
set(ZIRBEL_RESOURCES_DIR ${CMAKE_BINARY_DIR}/Zasoby)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZIRBEL_RECORDING_TEXTS})

find_program(ZIRBEL_BASH bash)
find_program(ZIRBEL_ESPEAK espeak-ng)
find_program(ZIRBEL_SOX sox)

if(NOT ZIRBEL_BASH OR NOT ZIRBEL_ESPEAK OR NOT ZIRBEL_SOX)
  message(WARNING "espeak-ng and sox are needed to make the recordings (scripts/deps.sh installs them); "
                  "the program will run silent.")
else()
  file(STRINGS ${ZIRBEL_RECORDING_TEXTS} _zirbel_texts ENCODING UTF-8)
  set(_zirbel_recordings)
  foreach(_text IN LISTS _zirbel_texts)
    if(_text STREQUAL "")
      continue()
    endif()
    set(_out "${ZIRBEL_RESOURCES_DIR}/${_text}wav")
    add_custom_command(
      OUTPUT "${_out}"
      COMMAND ${ZIRBEL_BASH} ${CMAKE_SOURCE_DIR}/tools/speak.sh "${_text}" "${_out}"
      DEPENDS ${ZIRBEL_SPEECH_MAKERS}
      COMMENT "Speaking \"${_text}\""
      VERBATIM)
    list(APPEND _zirbel_recordings "${_out}")
  endforeach()

  foreach(_reward oklaski tada)
    set(_out "${ZIRBEL_RESOURCES_DIR}/${_reward}.wav")
    add_custom_command(
      OUTPUT "${_out}"
      COMMAND ${ZIRBEL_BASH} ${CMAKE_SOURCE_DIR}/tools/make_reward.sh ${_reward} "${_out}"
      DEPENDS ${ZIRBEL_REWARD_MAKERS}
      COMMENT "Making the reward sound ${_reward}.wav"
      VERBATIM)
    list(APPEND _zirbel_recordings "${_out}")
  endforeach()

  add_custom_target(recordings ALL DEPENDS ${_zirbel_recordings})
endif()

# The tests that look at the recordings or play them need them made first;
# the test targets exist only once tests/ has been read, hence the deferred
# call.
function(_zirbel_tests_need_recordings)
  if(TARGET recordings)
    foreach(_t test_recordings zirbel_soundprobe)
      if(TARGET ${_t})
        add_dependencies(${_t} recordings)
      endif()
    endforeach()
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _zirbel_tests_need_recordings)
