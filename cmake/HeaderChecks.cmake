# Every public header of every library compiles by itself: for each header a generated
# source that includes it alone, compiled with the flags of the library it belongs to.
# A header that leans on what its includer happened to include before it (a class only
# declared, a missing include) fails here instead of in a user's build. The target
# header_checks builds them all; the sanitizer build, the one CI runs, builds it with
# everything else (warnings are errors there).

add_custom_target(header_checks)

# orv_check_headers(<target> <dir>): the *.h files directly in <dir> against <target>.
function(orv_check_headers target dir)
  if(NOT TARGET ${target})
    return()
  endif()
  file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
  if(NOT headers)
    return()
  endif()
  set(srcs)
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${header})
    string(MAKE_C_IDENTIFIER ${rel} id)
    set(src ${CMAKE_BINARY_DIR}/header_checks/${id}.cpp)
    file(CONFIGURE OUTPUT ${src} CONTENT "#include \"${header}\"\n" @ONLY)
    list(APPEND srcs ${src})
  endforeach()
  set(check ${target}_headers)
  if(ORV_SANITIZE AND NOT ORV_FUZZ)
    add_library(${check} OBJECT ${srcs})
  else()
    add_library(${check} OBJECT EXCLUDE_FROM_ALL ${srcs})
  endif()
  # The library's own include folders and definitions, and what it links.
  target_include_directories(${check} PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${check} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  target_link_libraries(${check} PRIVATE ${target})
  add_dependencies(header_checks ${check})
endfunction()

# The libraries of the tree and the folder of each one's headers.
function(orv_check_all_headers)
  foreach(layer os net desktop gl dis6 joystick globe diguy orbit)
    orv_check_headers(plat_${layer} ${CMAKE_SOURCE_DIR}/platform/${layer})
  endforeach()
  orv_check_headers(plat_diguy_fake ${CMAKE_SOURCE_DIR}/platform/diguy/fake)
  foreach(sub IN LISTS ORV_SUBSYSTEMS)
    orv_check_headers(fw_${sub} ${CMAKE_SOURCE_DIR}/framework/${sub})
  endforeach()
  # databases/common holds two libraries; the second stands on the first.
  orv_check_headers(db_framework ${CMAKE_SOURCE_DIR}/databases/common)
  orv_check_headers(db_dis ${CMAKE_SOURCE_DIR}/databases/dis)
  orv_check_headers(db_lan ${CMAKE_SOURCE_DIR}/databases/lan)
  foreach(db lu_osgearth_dis lu_brask_lan lu_simple_car_dis lu_simple_car_lan lu_simple_flight_lan)
    orv_check_headers(${db}_core ${CMAKE_SOURCE_DIR}/databases/${db})
  endforeach()
  orv_check_headers(viewer_shared ${CMAKE_SOURCE_DIR}/viewer/shared)
  orv_check_headers(viewer_core ${CMAKE_SOURCE_DIR}/viewer/core)
  orv_check_headers(lu_osgsim_freeglut_core ${CMAKE_SOURCE_DIR}/viewer/freeglut)
  orv_check_headers(lu_osgsim_core ${CMAKE_SOURCE_DIR}/viewer/osg)
  orv_check_headers(lu_osgearth_core ${CMAKE_SOURCE_DIR}/viewer/earth)
  orv_check_headers(lu_osgsim_diguy_core ${CMAKE_SOURCE_DIR}/viewer/diguy)
  orv_check_headers(editor_core ${CMAKE_SOURCE_DIR}/editor)
  orv_check_headers(editor_gui ${CMAKE_SOURCE_DIR}/editor/forms)
  orv_check_headers(dis_tester_core ${CMAKE_SOURCE_DIR}/tools/dis_tester)
endfunction()
