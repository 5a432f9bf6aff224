# Makes the help file from its source text, after checking the source:
#
#   cmake -DSOURCE=<coinwise.hsrc> -DOUTPUT=<coinwise.hlp> -P make_help.cmake
#
# The source is UTF-8 text. A line starting with '#' is a comment. "@title <text>"
# comes once, before the topics. "@topic <context> <title>" starts a topic, its
# context a decimal number of its own; the first topic is the contents. The lines up
# to the next @topic are the topic's body, in which {Text|context} links to another
# topic. The topic with context 1000 (the keyboard topic) must exist.
#
# Besides these rules, a '{' or '}' that is not part of a well-formed link and a
# line starting with '@' other than @title and @topic are faults.
#
# The help file is the line "COINWISE-HLP 1" followed by the source without its
# comment lines. Every fault found is reported as "<source>:<line>: <fault>", and
# then the build fails, leaving no help file behind.

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED SOURCE OR NOT DEFINED OUTPUT)
  message(FATAL_ERROR "make_help.cmake: run it as cmake -DSOURCE=<help source> -DOUTPUT=<help file> -P make_help.cmake")
endif()
if(NOT EXISTS "${SOURCE}" OR IS_DIRECTORY "${SOURCE}")
  message(FATAL_ERROR "${SOURCE}: the help source does not exist")
endif()

set(kSignature "COINWISE-HLP 1")
set(kKeyboardContext 1000)

set(errors "")
set(error_count 0)
# Adds a fault at a line of the source (or, with the line "", of the whole source)
# to the report.
function(fault fault_line fault_text)
  if(fault_line STREQUAL "")
    string(APPEND errors "${SOURCE}: ${fault_text}\n")
  else()
    string(APPEND errors "${SOURCE}:${fault_line}: ${fault_text}\n")
  endif()
  math(EXPR error_count "${error_count} + 1")
  set(errors "${errors}" PARENT_SCOPE)
  set(error_count ${error_count} PARENT_SCOPE)
endfunction()

# A context number as the help viewer reads it: decimal, without leading zeros,
# at most 4294967295. Sets `out` to the number, or to "" when it does not fit.
function(normalize_context digits out)
  string(REGEX MATCH "^0*([0-9]+)$" number "${digits}")
  set(number "${CMAKE_MATCH_1}")
  string(LENGTH "${number}" length)
  if(length GREATER 10 OR (length EQUAL 10 AND number STRGREATER "4294967295"))
    set(number "")
  endif()
  set(${out} "${number}" PARENT_SCOPE)
endfunction()

file(READ "${SOURCE}" text)
string(REPLACE "\r" "" text "${text}")

set(output "${kSignature}\n")
set(title_line 0)
set(topic_count 0)
set(contexts "") # context numbers only, so a CMake list holds them safely
set(links "")    # "<context>:<line>" of every link, checked when all topics are known
set(line_number 0)

# The text is taken apart line by line with string(FIND) rather than as a CMake
# list, which would split at ';' and give '[' and ']' a meaning of their own.
while(NOT text STREQUAL "")
  string(FIND "${text}" "\n" end)
  if(end EQUAL -1)
    set(line "${text}")
    set(text "")
  else()
    string(SUBSTRING "${text}" 0 ${end} line)
    math(EXPR next "${end} + 1")
    string(SUBSTRING "${text}" ${next} -1 text)
  endif()
  math(EXPR line_number "${line_number} + 1")

  if(line MATCHES "^#")
    continue()
  endif()

  if(line MATCHES "^@title( |$)")
    if(title_line GREATER 0)
      fault(${line_number} "a second @title (the first is on line ${title_line})")
    elseif(topic_count GREATER 0)
      fault(${line_number} "@title must come before the first @topic")
    endif()
    if(NOT line MATCHES "^@title +[^ ]")
      fault(${line_number} "@title has no text")
    endif()
    if(title_line EQUAL 0)
      set(title_line ${line_number})
    endif()
  elseif(line MATCHES "^@topic( |$)")
    math(EXPR topic_count "${topic_count} + 1")
    if(line MATCHES "^@topic +([0-9]+)( +[^ ].*)?$")
      set(digits "${CMAKE_MATCH_1}")
      if(NOT line MATCHES "^@topic +[0-9]+ +[^ ]")
        fault(${line_number} "@topic ${digits} has no title")
      endif()
      normalize_context("${digits}" context)
      if(context STREQUAL "")
        fault(${line_number} "the context number ${digits} is too large")
      elseif(context IN_LIST contexts)
        fault(${line_number} "the context number ${context} is already used by the topic on line ${topic_line_${context}}")
      else()
        list(APPEND contexts ${context})
        set(topic_line_${context} ${line_number})
      endif()
    else()
      fault(${line_number} "@topic needs a decimal context number and a title: @topic <context> <title>")
    endif()
  elseif(line MATCHES "^@([A-Za-z]*)")
    fault(${line_number} "unknown line @${CMAKE_MATCH_1}: only @title and @topic exist")
  else()
    # A line of a topic's body.
    if(topic_count EQUAL 0 AND NOT line MATCHES "^[ \t]*$")
      fault(${line_number} "text before the first @topic")
    endif()
    set(rest "${line}")
    while(TRUE)
      string(FIND "${rest}" "{" open)
      string(FIND "${rest}" "}" close)
      if(open EQUAL -1)
        if(NOT close EQUAL -1)
          fault(${line_number} "a '}' without its '{'")
        endif()
        break()
      endif()
      if(NOT close EQUAL -1 AND close LESS open)
        fault(${line_number} "a '}' without its '{'")
      endif()
      math(EXPR after "${open} + 1")
      string(SUBSTRING "${rest}" ${after} -1 rest)
      string(FIND "${rest}" "}" close)
      if(close EQUAL -1)
        fault(${line_number} "a '{' without its '}'")
        break()
      endif()
      string(SUBSTRING "${rest}" 0 ${close} inner)
      math(EXPR after "${close} + 1")
      string(SUBSTRING "${rest}" ${after} -1 rest)
      if(inner MATCHES "^([^|{}]+)\\|([0-9]+)$")
        normalize_context("${CMAKE_MATCH_2}" context)
        if(context STREQUAL "")
          fault(${line_number} "the link {${inner}} has a context number that is too large")
        else()
          list(APPEND links "${context}:${line_number}")
        endif()
      else()
        fault(${line_number} "the link {${inner}} is not of the form {Text|context}")
      endif()
    endwhile()
  endif()

  string(APPEND output "${line}\n")
endwhile()

if(title_line EQUAL 0)
  fault("" "there is no @title line (it comes once, before the first @topic)")
endif()
if(topic_count EQUAL 0)
  fault("" "there is no @topic")
elseif(NOT kKeyboardContext IN_LIST contexts)
  fault("" "there is no topic with the context number ${kKeyboardContext} (the keyboard topic)")
endif()
foreach(link IN LISTS links)
  string(REGEX MATCH "^([0-9]+):([0-9]+)$" link "${link}")
  set(context ${CMAKE_MATCH_1})
  if(NOT context IN_LIST contexts)
    fault(${CMAKE_MATCH_2} "the link to topic ${context} leads nowhere: no @topic has that context number")
  endif()
endforeach()

if(error_count GREATER 0)
  # The faults go out unwrapped, one "file:line: text" per line, then the build
  # fails; a help file made earlier is removed so that none stale is left behind.
  message(NOTICE "${errors}")
  file(REMOVE "${OUTPUT}" "${OUTPUT}.tmp")
  message(FATAL_ERROR "${SOURCE}: ${error_count} fault(s) in the help source; no help file was made.")
endif()

# Written beside the target and then renamed, so that a help file is either whole
# or absent.
file(WRITE "${OUTPUT}.tmp" "${output}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
