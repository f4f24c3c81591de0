# find_package(hxlov) gives the target hxlov::hxlov: the public headers and the COM run time.
include(${CMAKE_CURRENT_LIST_DIR}/hxlovTargets.cmake)
