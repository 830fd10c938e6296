# Pane deliverables. A pane is declared once, in panes/CMakeLists.txt:
#
#   vantorel_add_pane(NAME Color DELIVERABLE colorpane DIR color TITLE "Color"
#       FAMILIES orvex talvic
#       FACTORY_UUIDS orvex=F0C4134F-... talvic=CC3FB861-...   one fixed UUID per family build
#       SIZE 300 [talvic=270]            maximum vertical size; a family may have its own
#       [CLAIMS ARC* ARColorSync ...]    PPD options the pane shows itself ("*" ends a prefix)
#       [LINK vantorel_pictures ...])
#
# which makes
#   <dir>_pane                 a static library of panes/<dir>/*.cpp, for the bundles and the tests
#   <deliverable>_<family>     one plug-in bundle per family (vantorel_add_pane_bundle below)
#   panes/<dir>/pane_identity.h  generated: vantorel::<dir>::kIdentity (framework/pane_identity.h),
#                              read by the bundle module and the tests
#   the bundle module          generated: ThisPane() of the class vantorel::<Name>Context that
#                              panes/<dir>/*_pane.h declares, with this family's constants
# A *_bundle.cpp in the folder is compiled into each bundle instead of the library: for what a
# module exports beside its factory. The panes' order in the dialog is the order of the calls.
#
# vantorel_add_pane_bundle() builds one bundle for one family:
#
#   <build>/pde/vantorel.print.pde.<family>.<Pane>.plugin/Contents/
#       Info.plist              identifiers, executable, factory table, plug-in types, and what
#                               the host reads: VantorelPaneOrder, VantorelClaimedPPDOptions
#       Linux/<Pane>.so         the pane module (exports only its factory function)
#       Resources/...           resources/<pane>/ plus the overlay resources/<pane>/<family>/
#
# Its sources are compiled with VANTOREL_FAMILY="orvex" and VANTOREL_FAMILY_ORVEX (or _TALVIC) 1,
# which framework/pane_build.h reads; they define vantorel::ThisPane() (framework/pane_frame.h),
# and the exported factory is generated here. Every deliverable bundle target is listed in the
# global property VANTOREL_PANE_BUNDLE_TARGETS.

set(VANTOREL_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(VANTOREL_FAMILIES orvex talvic)
set(VANTOREL_PLUGIN_TYPE_UUID BDB091F4-E57F-11D3-B5CC-0050E4603277)
set(VANTOREL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set_property(GLOBAL PROPERTY VANTOREL_PANE_BUNDLE_TARGETS "")
set_property(GLOBAL PROPERTY VANTOREL_PANE_DIRS "")
set_property(GLOBAL PROPERTY VANTOREL_PANE_COUNT 0)

# "family=value" entries of `list` -> the value for `family` in `out` (`default` when none).
function(_vantorel_family_value out family default)
  set(value ${default})
  foreach(entry IN LISTS ARGN)
    if(entry MATCHES "^${family}=(.+)$")
      set(value ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} ${value} PARENT_SCOPE)
endfunction()

function(vantorel_add_pane)
  cmake_parse_arguments(P "" "NAME;DELIVERABLE;DIR;TITLE" "FAMILIES;FACTORY_UUIDS;SIZE;CLAIMS;LINK" ${ARGN})
  foreach(required NAME DELIVERABLE DIR TITLE FAMILIES FACTORY_UUIDS SIZE)
    if(NOT P_${required})
      message(FATAL_ERROR "vantorel_add_pane: ${required} is required")
    endif()
  endforeach()
  set(source_dir ${CMAKE_CURRENT_SOURCE_DIR}/${P_DIR})
  set(library ${P_DIR}_pane)
  file(GLOB sources CONFIGURE_DEPENDS ${source_dir}/*.cpp)
  file(GLOB bundle_extras CONFIGURE_DEPENDS ${source_dir}/*_bundle.cpp)
  if(bundle_extras)
    list(REMOVE_ITEM sources ${bundle_extras})
  endif()
  file(GLOB pane_header RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${source_dir}/*_pane.h)
  list(LENGTH pane_header pane_headers)
  if(NOT pane_headers EQUAL 1)
    message(FATAL_ERROR "vantorel_add_pane: panes/${P_DIR} needs exactly one *_pane.h (declaring ${P_NAME}Context)")
  endif()

  # The identity header: every build's constants and the claimed options, in one place.
  list(GET P_SIZE 0 default_size)
  set(builds "")
  foreach(family IN LISTS P_FAMILIES)
    if(NOT family IN_LIST VANTOREL_FAMILIES)
      message(FATAL_ERROR "vantorel_add_pane: unknown family '${family}' (known: ${VANTOREL_FAMILIES})")
    endif()
    _vantorel_family_value(uuid ${family} "" ${P_FACTORY_UUIDS})
    string(REGEX REPLACE "[0-9A-F]" "x" uuid_shape "${uuid}")
    if(NOT uuid_shape STREQUAL "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx")
      message(FATAL_ERROR "vantorel_add_pane: ${P_NAME} needs FACTORY_UUIDS ${family}=<UUID in capitals>")
    endif()
    _vantorel_family_value(size ${family} ${default_size} ${P_SIZE})
    set(id vantorel.print.pde.${family}.${P_NAME})
    string(APPEND builds "    {\"${family}\", \"${uuid}\", \"${id}\", \"${id}Kind\", ${size}},\n")
    set(uuid_${family} ${uuid})
  endforeach()
  list(LENGTH P_CLAIMS claim_count)
  set(claims "")
  foreach(claim IN LISTS P_CLAIMS)
    string(APPEND claims "\"${claim}\", ")
  endforeach()
  list(LENGTH P_FAMILIES build_count)
  get_property(order GLOBAL PROPERTY VANTOREL_PANE_COUNT)
  math(EXPR order "${order} + 1")
  set_property(GLOBAL PROPERTY VANTOREL_PANE_COUNT ${order})
  set(identity_dir ${VANTOREL_GENERATED_DIR}/panes/${P_DIR})
  file(CONFIGURE OUTPUT ${identity_dir}/pane_identity.h @ONLY CONTENT [[
#pragma once
// Generated by vantorel_add_pane() from panes/CMakeLists.txt: the identity of the @P_NAME@ pane.
#include <array>

#include "framework/pane_identity.h"

namespace vantorel::@P_DIR@ {

inline constexpr std::array<PaneBuildIdentity, @build_count@> kBuilds{{
@builds@}};
inline constexpr std::array<const char*, @claim_count@> kClaimedOptions{@claims@};
inline constexpr PaneIdentity kIdentity{"@P_NAME@", "@P_DELIVERABLE@", "@P_TITLE@", "Vantorel@P_NAME@PluginFactory",
                                        @order@, kBuilds, kClaimedOptions};

}  // namespace vantorel::@P_DIR@
]])

  # The bundle module: the pane's class with this build's constants.
  set(bundle_module ${identity_dir}/pane_module.cpp)
  file(CONFIGURE OUTPUT ${bundle_module} @ONLY CONTENT [[
// Generated by vantorel_add_pane() from panes/CMakeLists.txt: the @P_NAME@ pane module of one family.
#include "framework/pane_build.h"
#include "@pane_header@"
#include "panes/@P_DIR@/pane_identity.h"

namespace vantorel {
namespace {
constexpr PaneConstants kThisBuild = build::ConstantsOf(@P_DIR@::kIdentity);
}  // namespace

const PaneDefinition& ThisPane() { return DefinePane<@P_NAME@Context, kThisBuild>(); }

}  // namespace vantorel
]])

  add_library(${library} STATIC ${sources})
  target_include_directories(${library} PUBLIC ${CMAKE_SOURCE_DIR} ${VANTOREL_GENERATED_DIR})
  target_link_libraries(${library} PUBLIC ${P_LINK} vantorel_framework vantorel_platform Cups::Cups)

  foreach(family IN LISTS P_FAMILIES)
    vantorel_add_pane_bundle(DELIVERABLE ${P_DELIVERABLE} FAMILY ${family} PANE ${P_NAME}
      FACTORY Vantorel${P_NAME}PluginFactory FACTORY_UUID ${uuid_${family}} ORDER ${order}
      CLAIMS ${P_CLAIMS}
      SOURCES ${bundle_module} ${bundle_extras}
      LINK ${library}
      RESOURCES_DIR ${CMAKE_SOURCE_DIR}/resources/${P_DIR})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VANTOREL_PANE_DIRS ${P_DIR})
endfunction()

# After the last vantorel_add_pane(): panes/all_panes.h lists every pane's identity (for tests
# that go over every build), and the target vantorel_pane_identities carries the generated headers.
function(vantorel_write_pane_list)
  get_property(dirs GLOBAL PROPERTY VANTOREL_PANE_DIRS)
  set(includes "")
  set(entries "")
  list(LENGTH dirs count)
  foreach(dir IN LISTS dirs)
    string(APPEND includes "#include \"panes/${dir}/pane_identity.h\"\n")
    string(APPEND entries "    &${dir}::kIdentity,\n")
  endforeach()
  file(CONFIGURE OUTPUT ${VANTOREL_GENERATED_DIR}/panes/all_panes.h @ONLY CONTENT [[
#pragma once
// Generated by vantorel_write_pane_list() from panes/CMakeLists.txt: every pane, in dialog order.
@includes@
namespace vantorel {

inline constexpr std::array<const PaneIdentity*, @count@> kAllPanes{{
@entries@}};

}  // namespace vantorel
]])
  add_library(vantorel_pane_identities INTERFACE)
  target_include_directories(vantorel_pane_identities INTERFACE ${CMAKE_SOURCE_DIR} ${VANTOREL_GENERATED_DIR})
endfunction()

function(vantorel_add_pane_bundle)
  cmake_parse_arguments(PB "" "DELIVERABLE;FAMILY;PANE;FACTORY;FACTORY_UUID;RESOURCES_DIR;ORDER" "SOURCES;LINK;CLAIMS"
                        ${ARGN})
  foreach(required DELIVERABLE FAMILY PANE FACTORY FACTORY_UUID SOURCES RESOURCES_DIR)
    if(NOT PB_${required})
      message(FATAL_ERROR "vantorel_add_pane_bundle: ${required} is required")
    endif()
  endforeach()
  if(NOT PB_FAMILY IN_LIST VANTOREL_FAMILIES)
    message(FATAL_ERROR "vantorel_add_pane_bundle: unknown family '${PB_FAMILY}' (known: ${VANTOREL_FAMILIES})")
  endif()
  if(NOT PB_ORDER)
    set(PB_ORDER 1000)  # after every declared pane
  endif()
  cmake_path(ABSOLUTE_PATH PB_RESOURCES_DIR BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})

  set(target ${PB_DELIVERABLE}_${PB_FAMILY})
  set(bundle_id vantorel.print.pde.${PB_FAMILY}.${PB_PANE})
  set(contents ${VANTOREL_PDE_DIR}/${bundle_id}.plugin/Contents)
  set(executable ${PB_PANE}.so)
  string(TOUPPER ${PB_FAMILY} family_upper)

  # The exported factory: C linkage, default visibility, everything else in the module is hidden.
  set(factory_source ${CMAKE_CURRENT_BINARY_DIR}/${target}_factory.cpp)
  file(CONFIGURE OUTPUT ${factory_source} @ONLY CONTENT [[
// Generated by cmake/PaneBundle.cmake for @bundle_id@.
#include "framework/pane_frame.h"

extern "C" __attribute__((visibility("default"))) void* @PB_FACTORY@(void* allocator, const pf::Uuid* type) {
  return vantorel::MakePaneInstance(vantorel::ThisPane(), allocator, type);
}
]])

  add_library(${target} MODULE ${PB_SOURCES} ${factory_source})
  target_link_libraries(${target} PRIVATE ${PB_LINK} vantorel_framework vantorel_platform)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${VANTOREL_GENERATED_DIR})
  target_compile_definitions(${target} PRIVATE VANTOREL_FAMILY="${PB_FAMILY}" VANTOREL_FAMILY_${family_upper}=1)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${PB_PANE}
    LIBRARY_OUTPUT_DIRECTORY ${contents}/Linux
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    # Contents/Linux -> <build>/lib, where libvantorel_platform.so lives.
    BUILD_RPATH "$ORIGIN/../../../../lib")
  # Static libraries stay private to the module; unresolved symbols fail the link, not the dlopen.
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL ${VANTOREL_NO_UNDEFINED})

  set(claims "")
  foreach(claim IN LISTS PB_CLAIMS)
    string(APPEND claims "\n\t\t<string>${claim}</string>")
  endforeach()
  file(CONFIGURE OUTPUT ${contents}/Info.plist @ONLY CONTENT [[
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>CFBundleIdentifier</key>
	<string>@bundle_id@</string>
	<key>CFBundleName</key>
	<string>@PB_PANE@</string>
	<key>CFBundleExecutable</key>
	<string>@executable@</string>
	<key>CFBundlePackageType</key>
	<string>BNDL</string>
	<key>CFBundleVersion</key>
	<string>1.0</string>
	<key>CFPlugInFactories</key>
	<dict>
		<key>@PB_FACTORY_UUID@</key>
		<string>@PB_FACTORY@</string>
	</dict>
	<key>CFPlugInTypes</key>
	<dict>
		<key>@VANTOREL_PLUGIN_TYPE_UUID@</key>
		<array>
			<string>@PB_FACTORY_UUID@</string>
		</array>
	</dict>
	<key>VantorelPaneOrder</key>
	<integer>@PB_ORDER@</integer>
	<key>VantorelClaimedPPDOptions</key>
	<array>@claims@
	</array>
</dict>
</plist>
]])

  # Resources are copied afresh whenever one of them changes, so removed files do not linger.
  file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS ${PB_RESOURCES_DIR}/*)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.stamp)
  string(REPLACE ";" "," families_csv "${VANTOREL_FAMILIES}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PB_RESOURCES_DIR} -DFAMILY=${PB_FAMILY}
            -DFAMILIES=${families_csv} -DDESTINATION=${contents}/Resources
            -P ${VANTOREL_CMAKE_DIR}/CopyPaneResources.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${resource_files} ${VANTOREL_CMAKE_DIR}/CopyPaneResources.cmake
    COMMENT "Copying the resources of ${bundle_id}"
    VERBATIM)
  add_custom_target(${target}_resources DEPENDS ${stamp})
  add_dependencies(${target} ${target}_resources)

  set_property(GLOBAL APPEND PROPERTY VANTOREL_PANE_BUNDLE_TARGETS ${target})
endfunction()
