// Reading and writing the frames of a "wss://" connection, compiled apart from its set-up.
#include "native/kqWebSocketSessionIo.hpp"
#include "native/kqWebSocketTlsStream.hpp"

namespace kqws {

template void SessionOf<TlsStream>::readNext();
template void SessionOf<TlsStream>::writeNext();

}  // namespace kqws
