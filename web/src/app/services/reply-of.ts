import { ApiReply } from '../classes/api-reply';

// A failed call yields an empty array and a body may be JSON null or a bare value; none of
// them carries `completed`, `user` or `vpns`, so all read as an empty reply.
export function replyOf(raw: unknown): ApiReply {
  if (raw === null || typeof raw !== 'object' || Array.isArray(raw)) return {};
  return raw as ApiReply;
}
