#pragma once
// The network definitions of the network library's fixture databases, made with the
// records' own setters, for the tests that read those databases here and above.
class Networks;

namespace nettest {

// The network definitions of the fixture database "dis_lan_687.rt".
void fillFixtureNetworks(Networks& nets);
// The definitions of the fixture database "interfaces_687.db", made the same way.
void fillInterfaceNetworks(Networks& nets);

}  // namespace nettest
