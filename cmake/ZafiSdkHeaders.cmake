# The SDK's public headers: the headers a host includes, as <zafi/NAME.h>; each compiles on its own (tests/sdk checks it) and
# includes only headers of this list (by that name), Qt, QCoro and Boost.JSON.
set(ZAFI_SDK_PUBLIC_HEADERS
  zafi_module/src/zafi_module.h
  zafi_module/src/zafi_module_item.h
  zafi_platform/src/channel/host_channel.h
  zafi_platform/src/channel/in_process_channel.h
  zafi_platform/src/system/system_ui.h
  zafi_platform/src/json.h
  zafi_platform/src/zafi_export.h
  zafi_components/src/persistence/module_keys.h
  zafi_components/src/persistence/usage_data.h)
# The layers' include check reads <zafi/NAME.h> as the header of this list it stands for.
